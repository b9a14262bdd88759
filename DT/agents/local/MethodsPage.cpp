#include "DT/agents/local/MethodsPage.h"

#include "DT/agents/local/LocalOptionIds.h"
#include "DT/common/SharedIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/ProductInfo.h"
#include "framework/Resources.h"

namespace {

constexpr struct {
    int radio;
    UINT backupDescription;
    UINT copyDescription;
} kMethods[] = {
    {IDC_METHODSPAGE_FULL_KEEP, IDS_METHODSPAGE_BACKUP_FULL_KEEP, IDS_METHODSPAGE_COPY_FULL_KEEP},
    {IDC_METHODSPAGE_FULL_CLEAR, IDS_METHODSPAGE_BACKUP_FULL_CLEAR, IDS_METHODSPAGE_COPY_FULL_CLEAR},
    {IDC_METHODSPAGE_INCREMENTAL, IDS_METHODSPAGE_BACKUP_INCREMENTAL, IDS_METHODSPAGE_COPY_INCREMENTAL},
    {IDC_METHODSPAGE_DIFFERENTIAL, IDS_METHODSPAGE_BACKUP_DIFFERENTIAL, IDS_METHODSPAGE_COPY_DIFFERENTIAL},
};

void ShowControlHelp(HWND control, UINT command) {
    // No control has a topic of its own: the table is only its end.
    static constexpr DWORD kControlTopics[] = {0, 0};
    VarnProdShowHelp(control, KSData.GetHelpFile(), command, reinterpret_cast<DWORD_PTR>(kControlTopics));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTMethodsDlg, CDTPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_METHODSPAGE_FULL_KEEP, IDC_METHODSPAGE_DIFFERENTIAL,
                     &CDTMethodsDlg::OnMethodChecked)
    ON_WM_CONTEXTMENU()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDTMethodsDlg::CDTMethodsDlg(int kind) : CDTPage(IDD_METHODS_PAGE), m_kind(kind) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTMethodsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_METHODSPAGE_FULL_KEEP, m_method);
    OnMethodChecked();
}

BOOL CDTMethodsDlg::OnInitDialog() {
    if (m_kind == 0) SetDlgItemText(IDC_METHODSPAGE_TITLE, LoadText(IDS_COPY_METHOD));
    return CDTPage::OnInitDialog();
}

void CDTMethodsDlg::OnMethodChecked(UINT) {
    CString description;
    for (const auto& [radio, backupDescription, copyDescription] : kMethods) {
        if (IsDlgButtonChecked(radio)) description = LoadText(m_kind > 0 ? backupDescription : copyDescription);
    }
    SetDlgItemText(IDC_METHODSPAGE_DESCRIPTION, description);
}

void CDTMethodsDlg::OnContextMenu(CWnd* window, CPoint) {
    if (IsChild(window)) ShowControlHelp(window->m_hWnd, HELP_CONTEXTMENU);
}

BOOL CDTMethodsDlg::OnHelpInfo(HELPINFO* info) {
    if (info->iContextType == HELPINFO_WINDOW) ShowControlHelp(static_cast<HWND>(info->hItemHandle), HELP_WM_HELP);
    return TRUE;
}
