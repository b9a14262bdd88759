#include "framework/Protect.h"

#include <wincrypt.h>

#include "framework/ScopeExit.h"
#include "framework/Secret.h"

namespace {

std::optional<std::vector<BYTE>> Transform(auto function, std::span<const BYTE> bytes) {
    BYTE nothing = 0;
    DATA_BLOB input{bytes.size(), bytes.empty() ? &nothing : const_cast<BYTE*>(bytes.data())};
    DATA_BLOB output{};
    if (!function(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) return {};
    const ScopeExit release{[&] {
        WipeSecret(output.pbData, output.cbData);
        ::LocalFree(output.pbData);
    }};
    return std::vector<BYTE>(output.pbData, output.pbData + output.cbData);
}

}  // namespace

std::optional<std::vector<BYTE>> ProtectData(std::span<const BYTE> secret) {
    return Transform(&::CryptProtectData, secret);
}

std::optional<std::vector<BYTE>> UnprotectData(std::span<const BYTE> protectedBytes) {
    return Transform(&::CryptUnprotectData, protectedBytes);
}
