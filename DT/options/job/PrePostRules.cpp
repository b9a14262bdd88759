#include "DT/options/job/PrePostRules.h"

#include "DT/common/HeldPassword.h"
#include "DT/options/PageControls.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/NumericEdit.h"

void DDX_RunAsAccount(CDataExchange* dx, CString& user, CString& password) {
    constexpr int kMaxUser = 64;
    constexpr int kMaxPassword = 32;

    DDX_Text(dx, IDC_PREPOST_USER, user);
    KSDDV_MaxChars(dx, user, kMaxUser);
    DDX_HeldPassword(dx, IDC_PREPOST_PASSWORD, password, kMaxPassword);
}

bool CheckRunAsUser(const CWnd& page, const PrePostControls& ids) {
    const bool hasCommand = HasText(page, ids.preCommand) || HasText(page, ids.postCommand);
    if (!hasCommand || HasText(page, IDC_PREPOST_USER)) return true;
    RefuseValue(page, IDC_PREPOST_USER, IDS_PREPOST_NEEDS_USER);
    return false;
}

bool EnableExitCodeActions(CWnd& page, const PrePostControls& ids) {
    const bool on = IsChecked(page, ids.onExitCode);
    page.EnableDlgItems({ids.skipDelay, ids.skipJob, ids.skipPost}, on);
    return on;
}

void ClearExitCodeActions(CWnd& page, const PrePostControls& ids) {
    for (const int id : {ids.skipDelay, ids.skipJob, ids.skipPost}) page.CheckDlgButton(id, BST_UNCHECKED);
}

void KeepSkipsExclusive(CWnd& page, int clickedId, int otherId) {
    if (IsChecked(page, clickedId)) page.CheckDlgButton(otherId, BST_UNCHECKED);
}

void UpdateDelay(CWnd& page, const PrePostControls& ids) {
    const bool skipped = IsChecked(page, ids.skipDelay) || IsChecked(page, ids.skipJob);
    page.EnableDlgItems({ids.delay}, !skipped);
    if (skipped) page.SendDlgItemMessage(ids.delay, NEM_SETVALUE, 0);
}
