#include "framework/Resources.h"

namespace {

// Of the binaries, only the module carries a version record, so the record shows whether the module is in the chain.
bool ChainHoldsTheModulesVersion() {
    return !LoadResourceData(MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION).empty();
}

TEST(Module, JoinsTheResourceChainWhileTheConsoleHoldsIt) {
    ASSERT_FALSE(ChainHoldsTheModulesVersion());
    const HMODULE module = LoadLibraryA("KSM_DT.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(ChainHoldsTheModulesVersion());
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION), module);
    FreeLibrary(module);
    EXPECT_FALSE(ChainHoldsTheModulesVersion());
}

}  // namespace
