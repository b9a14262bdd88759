/*
 * Puts settings and credentials in through the VHTool calls and CUserDB, and reads them back both
 * the same way and straight from the registry with RegKey. ProductKey gives the path for the
 * direct reads, so a test can also delete or damage what the product has written. The tests work
 * on real keys in the user's and the machine's hive, and some expect a value to be missing at
 * first, so they need a registry that starts without these settings.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DT/platform/Tools.h"
#include "DT/platform/UserDB.h"
#include "framework/Registry.h"

namespace {

CString ProductKey(const char* below) {
    return CString(VHToolGetProductRegRoot()) + "\\Base\\" + below;
}

TEST(Configuration, IsSeenByReadersOfEitherHiveAndCutToTheBuffer) {
    // The default 7 comes back only while ShowFile does not exist, so this read has to precede the
    // write.
    EXPECT_EQ(VHToolReadDword(nullptr, "KSMgr", nullptr, "ShowFile", 7), 7U);
    ASSERT_TRUE(VHToolWriteDword(nullptr, "KSMgr", nullptr, "ShowFile", 1));
    for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_EQ(RegKey::Open(hive, ProductKey("KSMgr")).ReadNumber("ShowFile"), 1U);
    }

    // Five bytes hold four characters and the closing null, so "abcdefgh" comes back as "abcd".
    char text[5];
    ASSERT_TRUE(VHToolSetConfigString(nullptr, "KSMgr", "Recent", "0", "abcdefgh"));
    EXPECT_STREQ(VHToolGetConfigString(nullptr, "KSMgr", "Recent", "0", "", text), "abcd");
    EXPECT_STREQ(VHToolGetConfigString(nullptr, "KSMgr", "Recent", "1", "no", text), "no");
}

TEST(Configuration, WritesIntoAKeyThatWasDeletedSinceTheLastWrite) {
    ASSERT_TRUE(VHToolSetConfigString(nullptr, "KSMgr", "NodeAddressIP", "\\\\ELM", "10.1.0.1"));
    // The key goes behind the writer's back. On Windows a handle kept open from the first write
    // would now fail with ERROR_KEY_DELETED, so the next write must open or create the key again.
    for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        ASSERT_EQ(::RegDeleteKeyA(hive, ProductKey("KSMgr\\NodeAddressIP")), ERROR_SUCCESS);
    }

    ASSERT_TRUE(VHToolSetConfigString(nullptr, "KSMgr", "NodeAddressIP", "\\\\OAK", "10.1.0.2"));
    for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const RegKey key = RegKey::Open(hive, ProductKey("KSMgr\\NodeAddressIP"));
        EXPECT_EQ(key.ReadText("\\\\OAK"), "10.1.0.2");
        EXPECT_EQ(key.ReadText("\\\\ELM"), std::nullopt);
    }
}

TEST(UserDB, KeepsCredentialsEncryptedAndSkipsADamagedValue) {
    CUserDB written;
    ASSERT_TRUE(written.Load());
    written.SetData(CUserDB::kKindAgent, 7, "Oak", "ann", "", "s3cret-word", 0, TRUE);
    // The last argument is FALSE here, and this entry does not outlive the object: Save leaves one
    // value, and the later lookup of id 8 fails.
    written.SetData(CUserDB::kKindAgent, 8, "Oak", "bob", "", "passing", 0, FALSE);
    ASSERT_TRUE(written.Save());

    const RegKey key = RegKey::Create(HKEY_CURRENT_USER, ProductKey("UserDB\\Default"));
    ASSERT_EQ(key.ValueNames().size(), 1U);
    const std::vector<BYTE> stored = key.ReadBinary(key.ValueNames()[0]).value();
    EXPECT_TRUE(std::ranges::search(stored, std::string_view("s3cret")).empty());
    key.WriteBinary("Damaged", std::span(stored).first(stored.size() / 2));

    CUserDB read;
    ASSERT_TRUE(read.Load());
    CString user;
    CString domain;
    CString password;
    EXPECT_FALSE(read.GetData(CUserDB::kKindAgent, 8, "Oak", user, domain, password));
    // The entry was stored under "Oak", so the lookup has to ignore case.
    ASSERT_TRUE(read.GetData(CUserDB::kKindAgent, 7, "OAK", user, domain, password));
    EXPECT_STREQ(user, "ann");
    EXPECT_STREQ(password, "s3cret-word");
}

TEST(UserDB, TwoConsolesKeepEachOthersEntries) {
    constexpr int kEntriesEach = 40;
    CUserDB consoles[2];
    for (int id = 0; id < 2 * kEntriesEach; ++id) {
        // The division picks the console: ids 0 to 39 go to the first, 40 to 79 to the second.
        consoles[id / kEntriesEach].SetData(CUserDB::kKindAgent, id, "Oak", std::to_string(id).c_str(), "", "", 0,
                                            TRUE);
    }
    ASSERT_TRUE(consoles[0].Save() && consoles[1].Save());

    CUserDB read;
    ASSERT_TRUE(read.Load());
    for (int id = 0; id < 2 * kEntriesEach; ++id) {
        CString user;
        CString unused;
        read.GetData(CUserDB::kKindAgent, id, "Oak", user, unused, unused);
        EXPECT_EQ(user.Str(), std::to_string(id));
    }
}

}  // namespace
