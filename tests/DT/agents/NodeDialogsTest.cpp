#include "DT/agents/access/AccessDialogs.h"
#include "DT/agents/access/AccessIds.h"
#include "DT/agents/credentials/CredentialIds.h"
#include "DT/agents/credentials/LocalSecurityDialog.h"
#include "DT/agents/credentials/TreeSecurityDialogs.h"
#include "DT/agents/local/TwoChoicesDialog.h"
#include "DT/agents/local/UnixOptionsDialog.h"
#include "DT/agents/local/VolumeOptionsDialog.h"
#include "DT/agents/local/WriterOptionsDialog.h"
#include "DT/common/CommonIds.h"
#include "DT/common/HeldPassword.h"
#include "DT/common/SharedIds.h"
#include "DT/platform/Console.h"
#include "host/Host.h"
#include "tests/DT/agents/AgentFixture.h"

namespace {

void ExpectConfirmation(const char* typed) {
    ui::ExpectDialog(IDD_CONFIRM_PASSWORD, [=](ui::Window confirmation) {
        confirmation.Type(IDC_CONFIRM_PASSWORD, typed);
        confirmation.Click(IDOK);
    });
}

TEST(Credentials, NeedAUserAndNeverShowThePasswordPassedIn) {
    CDTLocalSecDlg dialog(nullptr, "Oracle Server YARD", "scott", "secret");
    Accept(dialog, [](ui::Window window) {
        EXPECT_EQ(window.Text(IDC_CREDENTIAL_PASSWORD), "");
        window.Click(IDC_CREDENTIAL_HELP);
        EXPECT_EQ(host::LastHelpRequest()->data, 803u);
        window.Type(IDC_CREDENTIAL_USER, "");
        EXPECT_FALSE(window.IsEnabled(IDOK));
        window.Type(IDC_CREDENTIAL_USER, "mira");
        window.SetText(IDC_CREDENTIAL_PASSWORD, std::string(21, 'p'));
        ui::ExpectMessage("20");
        window.Click(IDOK);
        window.SetText(IDC_CREDENTIAL_PASSWORD, std::string(20, 'p'));
    });
    EXPECT_EQ(dialog.m_user, "mira");
    EXPECT_EQ(dialog.m_password, std::string(20, 'p'));

    CDTNDSSecurityDlg nds(nullptr, "TREE", "o=harbour", "", "secret");
    Accept(nds, [](ui::Window window) {
        window.Click(IDC_CREDENTIAL_HELP);
        EXPECT_EQ(host::LastHelpRequest()->data, 101u);
    });
    EXPECT_EQ(nds.m_user + "|" + nds.m_context + "|" + nds.m_password, ".cn=admin|o=harbour|");
}

TEST(DiskAccess, TurnsCodesIntoRadiosAndBack) {
    for (const auto& [available, method, option, click, methodOut, optionOut] :
         {std::tuple{0x1010, 0, -1, 0, 18, 0},
          {0, 0, -1, 0, 0, -1},
          {0x11111, 15, 3072, 0, 15, 3072},
          {0x11111, 15, 2048, IDC_DISKACCESS_IMAGE, 17, 1},
          {0x11111, 99, 7, IDC_DISKACCESS_SNAPSHOT, 15, 1024},
          {0x11111, 23, 1024, 0, 23, 0}}) {
        CDiskAccessDlg dialog;
        dialog.m_availableMethods = available;
        dialog.m_method = method;
        dialog.m_snapshotOption = option;
        Accept(dialog, [&](ui::Window window) {
            if (click != 0) window.Click(click);
            EXPECT_EQ(window.IsEnabled(IDC_DISKACCESS_SNAP_RAW), methodOut == 15);
        });
        EXPECT_EQ(std::pair(dialog.m_method, dialog.m_snapshotOption), std::pair(methodOut, optionOut));
    }
}

TEST(RemoteProtocol, LockedMeansTcpIp) {
    CAgentRemoteProtocol dialog(nullptr);
    dialog.m_protocol = 1;
    dialog.m_locked = TRUE;
    Accept(dialog, [](ui::Window window) { EXPECT_FALSE(window.IsEnabled(IDC_REMOTEPROTOCOL_VI)); });
    EXPECT_EQ(dialog.m_protocol, 2);
}

TEST(AgentOption, AKeyIsHiddenAndHasToBeConfirmed) {
    CDTAgentOption dialog;
    dialog.m_encryption = TRUE;
    dialog.m_key = "held";
    Accept(dialog, [&](ui::Window window) {
        EXPECT_EQ(window.Text(IDC_AGENTOPT_KEY), kPasswordPlaceholder);
        window.Type(IDC_AGENTOPT_KEY, "");
        ClickRefused(window, IDOK, IDS_AGENTOPT_NEEDS_KEY);
        window.Type(IDC_AGENTOPT_KEY, "new");
        ExpectConfirmation("New");
        ClickRefused(window, IDOK, IDS_AGENTOPT_KEYS_DIFFER);
        EXPECT_EQ(dialog.m_key, "held");
        ExpectConfirmation("new");
    });
    EXPECT_EQ(dialog.m_key, "new");
}

TEST(VolumeOptions, OnlyAChangedPasswordIsConfirmed) {
    CDTLocalVolOpt untouched(nullptr, 1, "held");
    Accept(untouched, [](ui::Window window) { EXPECT_FALSE(window.IsEnabled(IDC_VOLOPT_ENCRYPT)); });
    EXPECT_EQ(untouched.m_mode, 0);
    EXPECT_EQ(untouched.m_sessionPassword, "held");

    CDTLocalVolOpt dialog(nullptr, 2, "held");
    dialog.m_encrypt = TRUE;
    Accept(dialog, [&](ui::Window window) {
        window.Type(IDC_VOLOPT_PASSWORD, "");
        ClickRefused(window, IDOK, IDS_VOLOPT_NEEDS_PASSWORD);
        window.Type(IDC_VOLOPT_PASSWORD, "new");
        ExpectConfirmation("other");
        ClickRefused(window, IDOK, IDS_PASSWORDS_DIFFER);
        EXPECT_EQ(dialog.m_sessionPassword, "held");
        window.Click(IDC_VOLOPT_VERIFY_COMPARE);
        ExpectConfirmation("new");
    });
    EXPECT_EQ(dialog.m_mode, 3);
    EXPECT_EQ(dialog.m_sessionPassword, "new");
}

TEST(WriterOptions, OpensWithWhatItsSwitchesAllow) {
    for (const auto& [use, transportable, selection, leaveEnabled] :
         {std::tuple{false, false, -1, false}, {true, true, 1, true}}) {
        CDTLocalWriterOpt dialog;
        dialog.SetUseWriterOptions(use);
        dialog.SetUseVSSTransportable(transportable);
        dialog.SetBackupMethod(4);
        Accept(dialog, [&](ui::Window window) {
            EXPECT_EQ(window.Selection(IDC_WRITER_METHOD), selection);
            EXPECT_EQ(window.IsEnabled(IDC_WRITER_TRANSPORTABLE), use);
            EXPECT_EQ(window.IsEnabled(IDC_WRITER_LEAVE_SNAPSHOT), leaveEnabled);
            EXPECT_FALSE(window.IsEnabled(IDC_WRITER_METHOD) || window.IsEnabled(IDC_WRITER_TERMINATE));
        });
        EXPECT_EQ(dialog.GetBackupMethod(), selection);
    }
}

TEST(WriterOptions, TheMethodFollowsTheTwoSwitches) {
    CDTLocalWriterOpt dialog;
    dialog.SetUseWriterOptions(TRUE);
    dialog.SetBackupMethod(4);
    Accept(dialog, [](ui::Window window) {
        EXPECT_EQ(window.Selection(IDC_WRITER_METHOD), 2);
        for (const auto& [check, on, index, enabled] : {std::tuple{IDC_WRITER_TRANSPORTABLE, true, 1, false},
                                                        {IDC_WRITER_TRANSPORTABLE, false, 1, true},
                                                        {IDC_WRITER_USE_OPTIONS, false, -1, false},
                                                        {IDC_WRITER_USE_OPTIONS, true, 0, true}}) {
            window.Check(check, on);
            EXPECT_EQ(window.Selection(IDC_WRITER_METHOD), index);
            EXPECT_EQ(window.IsEnabled(IDC_WRITER_TERMINATE), enabled);
        }
        window.Select(IDC_WRITER_METHOD, 3);
    });
    EXPECT_EQ(dialog.GetBackupMethod(), 5);
}

// Only a Unix server offers the two verifications that read the media back.
TEST(UnixOptions, EachCheckMovesItsOwnBit) {
    for (const auto& [server, kind, word, click, wordOut, choice] :
         {std::tuple{"ALDER", 83, 0x1000134, 0, 0x134, 0},
          {"CEDAR", 83, 0x6000134, IDC_UNIXLOCAL_ACROSS, 0x34, 1},
          {"CEDAR", 0, 0x4000001, IDC_UNIXLOCAL_RESET_ACCESS_TIME, 0x21, 2},
          {"BIRCH", 515, 0, IDC_UNIXLOCAL_NFS, 0x10, 0},
          {"ALDER", 515, 0, IDC_UNIXLOCAL_SMB_LINKS, 0x04, 0},
          {"ALDER", 5, 0x10, IDC_UNIXLOCAL_NO_ESTIMATE, 0x50, 0}}) {
        ksSetPreferedHost(server);
        CDTUnixLocalOptions dialog;
        dialog.m_kind = kind;
        dialog.m_optionWord = word;
        Accept(dialog, [&](ui::Window window) {
            EXPECT_EQ(window.IsEnabled(IDC_UNIXLOCAL_NFS), kind != 5);
            for (const int verification : {IDC_UNIXLOCAL_VERIFY_SCAN, IDC_UNIXLOCAL_VERIFY_COMPARE})
                EXPECT_EQ(window.IsEnabled(verification), std::string_view(server) == "CEDAR") << server;
            if (click != 0) window.Click(click);
        });
        EXPECT_EQ(dialog.m_optionWord, static_cast<DWORD>(wordOut));
        EXPECT_EQ(dialog.m_choice, choice);
    }
}

TEST(TwoChoices, StaysOpenUntilOneIsChosen) {
    CSelectM dialog("Which?", TRUE, nullptr);
    Accept(dialog, [&](ui::Window window) {
        window.Click(IDOK);
        EXPECT_TRUE(window.IsVisible());
        window.Click(IDC_TWOCHOICES_SECOND);
    });
    EXPECT_TRUE(dialog.m_secondChosen);
    EXPECT_EQ(dialog.m_choice, 1);
}

}  // namespace
