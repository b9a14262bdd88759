// Every dialog with a held-password edit, opened with nothing held: what the operator types there is stored, even when
// it is the placeholder's own characters.
#include <functional>

#include "DT/agents/access/AccessDialogs.h"
#include "DT/agents/access/AccessIds.h"
#include "DT/agents/credentials/CredentialIds.h"
#include "DT/agents/credentials/LocalSecurityDialog.h"
#include "DT/agents/credentials/PasswordPrompts.h"
#include "DT/agents/credentials/TreeSecurityDialogs.h"
#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/LogonDialogs.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/dbaexsis/RestoreDialog.h"
#include "DT/agents/local/LocalOptionIds.h"
#include "DT/agents/local/VolumeOptionsDialog.h"
#include "DT/common/CommonIds.h"
#include "DT/common/HeldPassword.h"
#include "DT/options/job/NetWareDialogs.h"
#include "DT/options/job/NetWareIds.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/options/job/PrePostPages.h"
#include "DT/options/job/PrePostUnixPage.h"
#include "tests/support/Driver.h"

namespace {

using Stored = std::vector<CString>;

// A dialog with its own confirmation edit gets both ids in one call, so that the two entries
// match.
void TypePlaceholder(ui::Window window, std::initializer_list<int> edits) {
    for (const int edit : edits) window.Type(edit, kPasswordPlaceholder);
}

// The confirmation that a dialog asks for a new password.
void ExpectConfirmation() {
    // Only registers the answer; the confirmation itself opens later, while the first dialog
    // handles its OK button. The text typed has to equal the one entered there.
    ui::ExpectDialog(IDD_CONFIRM_PASSWORD, [](ui::Window confirmation) {
        confirmation.Type(IDC_CONFIRM_PASSWORD, kPasswordPlaceholder);
        confirmation.Click(IDOK);
    });
}

// Types the placeholder into the edits and accepts the dialog.
Stored Accept(CDialog& dialog, std::initializer_list<int> edits, const std::function<Stored()>& stored,
              bool confirms = false, int okButton = IDOK) {
    // Returns only after the dialog has closed, so all of the typing and clicking happens inside
    // this callback.
    const int result = ui::RunDialog(dialog, [&](ui::Window window) {
        TypePlaceholder(window, edits);
        // Has to come before the click, because the click does not return until the confirmation
        // has been answered.
        if (confirms) ExpectConfirmation();
        window.Click(okButton);
    });
    // Whatever the id of the button that was clicked, an accepted dialog ends with IDOK.
    EXPECT_EQ(result, IDOK);
    // Reports a confirmation that was expected but never opened, while it can still be tied to
    // this dialog.
    ui::VerifyExpectations();
    // The fields are read through a callable because they get their values only while the dialog
    // runs; a plain argument would have been evaluated before that.
    return stored();
}

// Does for a property page what Accept does for a dialog. The page sits in a sheet, so both the
// edit and the OK button are reached through the sheet's window.
Stored AcceptPage(CPropertyPage& page, int edit, const std::function<Stored()>& stored) {
    EXPECT_EQ(ui::RunPage(page,
                          [&](ui::Window sheet) {
                              TypePlaceholder(sheet, {edit});
                              sheet.Click(IDOK);
                          }),
              IDOK);
    return stored();
}

// Each run builds its own dialog or page, so no entry can pass a password on to the next; the name
// identifies the entry in a failure.
struct Caller {
    const char* name;
    std::function<Stored()> run;
};

const Caller kCallers[] = {
    {"local options of a drive",
     [] {
         CDTLocalVolOpt dialog(nullptr, 0, "");
         // The last argument announces that this dialog asks for the new password a second time in
         // a dialog of its own.
         return Accept(dialog, {IDC_VOLOPT_PASSWORD}, [&] { return Stored{dialog.m_sessionPassword}; }, true);
     }},
    {"NetWare volume",
     [] {
         CDTOptDlgVolumeNW dialog;
         return Accept(dialog, {IDC_NWVOLUME_PASSWORD}, [&] { return Stored{dialog.m_password}; }, true);
     }},
    {"NDS options",
     [] {
         CDTOptNDS dialog(nullptr, 0);
         // Switched on before the dialog opens, since the test itself only types into the password
         // edit and clicks OK.
         dialog.m_backUpNds = TRUE;
         return Accept(dialog, {IDC_NDSOPT_PASSWORD}, [&] { return Stored{dialog.m_password}; });
     }},
    {"pre/post dialog",
     [] {
         CDTOptPrepostExDlg dialog;
         return Accept(dialog, {IDC_PREPOST_PASSWORD}, [&] { return Stored{dialog.m_runAsPassword}; });
     }},
    {"pre/post page",
     [] {
         CDTOptDlgPrepostEx page;
         return AcceptPage(page, IDC_PREPOST_PASSWORD, [&] { return Stored{page.m_runAsPassword}; });
     }},
    {"Unix pre/post page",
     [] {
         CDTOptDlgPrePostUx page;
         return AcceptPage(page, IDC_PREPOST_PASSWORD, [&] { return Stored{page.m_runAsPassword}; });
     }},
    {"agent encryption key",
     [] {
         CDTAgentOption dialog;
         // The option is on from the start, so the key can be typed without clicking anything
         // first.
         dialog.m_encryption = TRUE;
         return Accept(dialog, {IDC_AGENTOPT_KEY}, [&] { return Stored{dialog.m_key}; }, true);
     }},
    {"database logon",
     [] {
         COracleBackup dialog(nullptr, "YARD", "scott", "", "");
         return Accept(dialog, {IDC_DBLOGON_PASSWORD}, [&] { return Stored{dialog.m_password}; });
     }},
    {"mailbox restore",
     [] {
         // The dialog works on this structure through a pointer and leaves the password in it, so
         // it is declared first and outlives the dialog, and the result is read from here.
         DBAEXSIS::RestoreOptionsStruct options{1, 1, "", 0, -1};
         DBAEXSIS::CRestoreOptionsDlg dialog(&options, nullptr);
         // The confirmation is a second edit of the same dialog, so no separate one is expected,
         // and the dialog is accepted by a button with its own id.
         return Accept(
             dialog, {IDC_EXRESTORE_PASSWORD, IDC_EXRESTORE_CONFIRMATION}, [&] { return Stored{options.password}; },
             false, IDC_EXCHANGE_OK);
     }},
    {"user and password",
     [] {
         CUserInfoDlg dialog;
         // Both fields are returned, so a placeholder dropped from either edit fails the test.
         return Accept(dialog, {IDC_USERINFO_PASSWORD, IDC_USERINFO_CONFIRMATION},
                       [&] { return Stored{dialog.m_password, dialog.m_confirmation}; });
     }},
    {"session password",
     [] {
         CSessionPassword dialog;
         return Accept(dialog, {IDC_SESSIONPASS_PASSWORD, IDC_SESSIONPASS_CONFIRMATION},
                       [&] { return Stored{dialog.m_password, dialog.m_confirmation}; });
     }},
    {"server account",
     [] {
         CDTLocalTreeSecDlg dialog(nullptr, "BIRCH", "BIRCH", "admin", "");
         return Accept(dialog, {IDC_TREESEC_PASSWORD}, [&] { return Stored{dialog.m_password}; });
     }},
    {"object account",
     [] {
         CDTLocalSecDlg dialog(nullptr, "Oracle Server YARD", "scott", "");
         return Accept(dialog, {IDC_CREDENTIAL_PASSWORD}, [&] { return Stored{dialog.m_password}; });
     }},
    {"NDS account",
     [] {
         CDTNDSSecurityDlg dialog(nullptr, "TREE", "o=harbour", "admin", "");
         return Accept(dialog, {IDC_CREDENTIAL_PASSWORD}, [&] { return Stored{dialog.m_password}; });
     }},
};

TEST(HeldPassword, WithNothingHeldThePlaceholderTypedIsThePassword) {
    for (const Caller& caller : kCallers) {
        const Stored stored = caller.run();
        // Without this check an empty result would pass, as the loop below would have nothing to
        // compare.
        EXPECT_FALSE(stored.empty());
        for (const CString& password : stored) EXPECT_EQ(password.Str(), kPasswordPlaceholder) << caller.name;
    }
}

}  // namespace
