/*
 * Holds the DestinationPath predicates to tables of paths and expected answers, with the path as
 * the failure message so that a failing row names itself. The drive root check also depends on the
 * running system, so the last test needs a fixed C: drive, no Q: drive and the right to redefine
 * C:. It gives C: another device name for a moment and then checks that the old one works again.
 */
#include "DT/jobwnd/rules/DestinationPath.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct Case {
    const char* path;
    bool accepted;
};

// Gives a drive, while it lives, the device name of a drive substituted for a folder. Wine finds a drive's files
// without its device name, so the drive stays fixed and its files stay where they are.
class AsSubstituted {
public:
    explicit AsSubstituted(const char* drive) : m_drive(drive) {
        std::array<char, MAX_PATH> device{};
        if (!::QueryDosDeviceA(drive, device.data(), device.size())) {
            ADD_FAILURE() << drive << " has no device name";
            return;
        }
        // QueryDosDeviceA can return several strings, each ended by a null, with the current
        // mapping first; assigning from data() keeps just that one. A failed query leaves m_device
        // empty, and the destructor then restores nothing.
        m_device = device.data();
        Redefine(R"(\DosDevices\C:\windows)");
    }
    AsSubstituted(const AsSubstituted&) = delete;
    AsSubstituted& operator=(const AsSubstituted&) = delete;
    ~AsSubstituted() {
        if (!m_device.empty()) Redefine(m_device.c_str());
    }

private:
    // DefineDosDeviceA stacks definitions, so the current one is removed before the new one is
    // added. Without that step each change would leave an older name underneath.
    void Redefine(const char* device) const {
        ::DefineDosDeviceA(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION, m_drive, nullptr);
        EXPECT_TRUE(::DefineDosDeviceA(DDD_RAW_TARGET_PATH, m_drive, device)) << m_drive << " as " << device;
    }

    const char* m_drive;
    std::string m_device;
};

TEST(DestinationPath, AcceptsDriveAndNetworkPathsByKindOfDestination) {
    const struct {
        const char* path;
        bool plain, agent, optical;
    } kCases[] = {
        {"C:", true, true, true},
        {R"(  c:\data\ )", true, true, true},
        {"C", false, false, false},
        {R"(\\)", false, false, false},
        {R"(1:\data)", false, false, true},
        {R"(data\files)", false, false, true},
        {R"(C:\a:b)", false, false, true},
        {R"(C:\a\\b)", false, true, true},
        {R"(\\host\share)", true, true, true},
        {R"(\\host\C:\data)", false, true, true},
        {R"(\\host\)", false, false, false},
        {R"(\\host\a\\b)", false, false, false},
        {R"(\\tree/O=acme)", true, true, true},
        {R"(\\tree/acme)", false, false, false},
    };
    for (const auto& [path, plain, agent, optical] : kCases) {
        EXPECT_EQ(DestinationPath::IsValid(path, false, false), plain) << path;
        EXPECT_EQ(DestinationPath::IsValid(path, true, false), agent) << path;
        EXPECT_EQ(DestinationPath::IsValid(path, false, true), optical) << path;
    }
}

TEST(DestinationPath, TakesRegistryKeysBelowTwoRootsOnly) {
    for (const auto [path, accepted] : {Case{R"(\\host\Registry\HKEY_USERS\.DEFAULT)", true},
                                        {R"(\\host\Registry\HKEY_LOCAL_MACHINE\Software\Acme)", true},
                                        {R"(\\host\Registry\hkey_users\x)", false},
                                        {R"(\\host\Registry\HKEY_CURRENT_USER\x)", false},
                                        {R"(\\host\Registry\HKEY_USERS\)", false},
                                        {R"(\\host\Registry\HKEY_USERS\\x)", false},
                                        {R"(\\host\\HKEY_USERS\x)", false},
                                        {R"(C:host\Registry\HKEY_USERS\x)", false},
                                        {"", false}}) {
        EXPECT_EQ(DestinationPath::IsRegistryKey(path), accepted) << path;
    }
}

TEST(DestinationPath, TakesABareMachineForDatabaseAgents) {
    // One backslash before the name is enough.
    for (const auto [path, accepted] : {Case{R"( \\host)", true},
                                        {R"(\host)", true},
                                        {R"(\\host\share)", false},
                                        {R"(\\host:1)", false},
                                        {"host", false}}) {
        EXPECT_EQ(DestinationPath::IsMachine(path), accepted) << path;
    }
}

TEST(DestinationPath, SendsImagesOnlyToADriveRootOfTheServer) {
    for (const auto [path, accepted] : {Case{R"(\\alder\D$)", true},
                                        {R"(\\ALDER\D$\)", true},
                                        {R"(\\BIRCH\D$)", false},
                                        {R"(\\ALDER\DATA$)", false},
                                        {R"(\\ALDER\D$\sub)", false},
                                        {"C:", true},
                                        {R"(C:\)", true},
                                        {R"(C:\windows)", false},
                                        {"Q:", false}}) {
        EXPECT_EQ(DestinationPath::IsVolumeRoot(path, "ALDER", "ALDER"), accepted) << path;
    }
    // The same C: that passes with ALDER twice is refused once the two machine names differ, so a
    // bare drive is judged by them as well as by the system.
    EXPECT_FALSE(DestinationPath::IsVolumeRoot("C:", "BIRCH", "ALDER"));
    {
        const AsSubstituted substituted{"C:"};
        // If the substitute changed the drive type, the refusal below could come from that and
        // prove nothing about the device name. A return from here still runs the destructor, which
        // restores C:.
        ASSERT_EQ(::GetDriveTypeA(R"(C:\)"), static_cast<UINT>(DRIVE_FIXED));
        EXPECT_FALSE(DestinationPath::IsVolumeRoot("C:", "ALDER", "ALDER"));
    }
    EXPECT_TRUE(DestinationPath::IsVolumeRoot("C:", "ALDER", "ALDER")) << "C: has its own device name again";
}

}  // namespace
