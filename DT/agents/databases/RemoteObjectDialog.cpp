#include "DT/agents/databases/RemoteObjectDialog.h"

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/OptionWords.h"

CDTTimeFinderDlg::CDTTimeFinderDlg(CWnd* parent) : CAgentDialog(IDD_TIME_FINDER, parent) {}

void CDTTimeFinderDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_TIMEFINDER_SYNCHRONISE, m_mirrorMethod);
}

BOOL CDTTimeFinderDlg::OnInitDialog() {
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    CAgentDialog::OnInitDialog();
    return FALSE;  // the focus stays on the radio button that has called the page up
}

BEGIN_MESSAGE_MAP(CDTRemoteDBAOBJDlg, CAgentDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_REMOTEDB_TIME_FINDER, IDC_REMOTEDB_ARRAY_SNAPSHOT, &CDTRemoteDBAOBJDlg::OnRadioBtnClick)
    ON_BN_CLICKED(IDC_REMOTEDB_HELP, &CDTRemoteDBAOBJDlg::OnHelp)
END_MESSAGE_MAP()

CDTRemoteDBAOBJDlg::CDTRemoteDBAOBJDlg(CWnd* parent, int hideSecondProduct)
    : CAgentDialog(IDD_REMOTE_DATABASE, parent), m_hideSecondProduct(hideSecondProduct) {}

BOOL CDTRemoteDBAOBJDlg::SetChildVal(DWORD flags) {
    const bool hasProduct = RemoteObjectFlags::Decode(flags).product != RemoteObjectFlags::kNoProduct;
    m_flags = hasProduct ? flags & RemoteObjectFlags::kMask : 0;
    return TRUE;
}

BOOL CDTRemoteDBAOBJDlg::GetChildVal(DWORD& word) const {
    word = (word & ~RemoteObjectFlags::kMask) | m_flags;
    return TRUE;
}

CWnd* CDTRemoteDBAOBJDlg::GetEndofLine() const {
    return GetDlgItem(IDC_REMOTEDB_PAGE_ANCHOR);
}

void CDTRemoteDBAOBJDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_REMOTEDB_NO_PRODUCT, m_product);
    DDX_Radio(pDX, IDC_REMOTEDB_ONLINE, m_offline);
}

BOOL CDTRemoteDBAOBJDlg::OnInitDialog() {
    const auto chosen = RemoteObjectFlags::Decode(m_flags);
    m_product = chosen.product;
    m_offline = chosen.offline;
    m_expanded = false;
    m_timeFinderPage.reset();
    CAgentDialog::OnInitDialog();
    EnableDlgItems({IDC_REMOTEDB_ARRAY_SNAPSHOT}, IsOffered(RemoteObjectFlags::kArraySnapshot));
    StorageToGUI(m_product);
    return TRUE;
}

bool CDTRemoteDBAOBJDlg::IsOffered(int product) const {
    return product != RemoteObjectFlags::kArraySnapshot || m_hideSecondProduct == 0;
}

void CDTRemoteDBAOBJDlg::OnRadioBtnClick(UINT) {
    if (UpdateData(TRUE)) StorageToGUI(m_product);
}

BOOL CDTRemoteDBAOBJDlg::StorageToGUI(int product) {
    if (!IsOffered(product)) return FALSE;
    EnableDlgItems({IDC_REMOTEDB_STATE_FRAME, IDC_REMOTEDB_ONLINE, IDC_REMOTEDB_OFFLINE},
                   product != RemoteObjectFlags::kNoProduct);
    product == RemoteObjectFlags::kTimeFinder ? ExpandDlg() : ShinkDlg();
    return TRUE;
}

void CDTRemoteDBAOBJDlg::ExpandDlg() {
    if (m_expanded) return;
    if (!m_timeFinderPage) {
        m_timeFinderPage = std::make_unique<CDTTimeFinderDlg>(this);
        m_timeFinderPage->m_mirrorMethod = RemoteObjectFlags::Decode(m_flags).mirrorMethod;
        m_timeFinderPage->Create(IDD_TIME_FINDER, this);
    }
    const CRect anchor = GetEndofLine()->GetRectInParent();
    const int height = m_timeFinderPage->GetWindowRect().Height();
    // In the tab order the page follows the dialog's own choices.
    m_timeFinderPage->SetWindowPos(::GetDlgItem(m_hWnd, IDC_REMOTEDB_OFFLINE), anchor.left, anchor.top, anchor.Width(),
                                   height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    GrowBy(height);
    m_expanded = true;
}

void CDTRemoteDBAOBJDlg::ShinkDlg() {
    if (!m_expanded) return;
    GrowBy(-m_timeFinderPage->GetWindowRect().Height());
    m_timeFinderPage->ShowWindow(SW_HIDE);
    m_expanded = false;
}

void CDTRemoteDBAOBJDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    RemoteObjectFlags chosen{m_product, m_offline};
    if (m_expanded && m_timeFinderPage->UpdateData(TRUE)) chosen.mirrorMethod = m_timeFinderPage->m_mirrorMethod;
    if (IsOffered(m_product)) m_flags = chosen.Encode();
    EndDialog(IDOK);
}

void CDTRemoteDBAOBJDlg::OnHelp() {
    AfxMessageBox("NO Help File Yet\n");
}
