/*
 * Lets the user pick a helper product for a remote database backup and stores the choice as six
 * flag bits. The caller passes its word to SetChildVal, runs the dialog, and merges the result
 * with GetChildVal. Opening rebuilds the product list and shows the stored choice; a click on a
 * product switches the page below the controls, and OK encodes the selection. Product ids, radio
 * indexes and list entries are linked through kProductNames and FindProduct.
 */
#include "DT/agents/databases/RemoteObjectDialog.h"

#include <algorithm>

#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/OptionWords.h"
#include "DT/agents/sql/SqlIds.h"

namespace {

// A backup without a product goes by the name of the agent's own method.
constexpr UINT kNoProductName = IDS_SQL_FRAME_METHOD;
// In the order of the radio buttons, which is that of RemoteObjectFlags::Product.
constexpr UINT kProductNames[] = {kNoProductName, IDS_REMOTEDB_TIME_FINDER, IDS_REMOTEDB_ARRAY_SNAPSHOT};

}  // namespace

CDTTimeFinderDlg::CDTTimeFinderDlg(CWnd* parent) : CAgentDialog(IDD_TIME_FINDER, parent) {}

void CDTTimeFinderDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_TIMEFINDER_SYNCHRONISE, m_mirrorMethod);
}

BOOL CDTTimeFinderDlg::OnInitDialog() {
    // Lets the Tab key move from the owner's controls into those of this child page.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    CAgentDialog::OnInitDialog();
    return FALSE;  // the focus stays on the radio button that has called the page up
}

BEGIN_MESSAGE_MAP(CDTRemoteDBAOBJDlg, CAgentDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_REMOTEDB_TIME_FINDER, IDC_REMOTEDB_ARRAY_SNAPSHOT,
                     &CDTRemoteDBAOBJDlg::OnRadioBtnClick)
    ON_BN_CLICKED(IDC_REMOTEDB_HELP, &CDTRemoteDBAOBJDlg::OnHelp)
END_MESSAGE_MAP()

CDTRemoteDBAOBJDlg::CDTRemoteDBAOBJDlg(CWnd* parent, int hideSecondProduct)
    : CAgentDialog(IDD_REMOTE_DATABASE, parent), m_hideSecondProduct(hideSecondProduct) {}

BOOL CDTRemoteDBAOBJDlg::SetChildVal(DWORD flags) {
    // Without a product the other bits mean nothing and are dropped: 0x0C is stored as 0.
    const bool hasProduct = RemoteObjectFlags::Decode(flags).product != RemoteObjectFlags::kNoProduct;
    m_flags = hasProduct ? flags & RemoteObjectFlags::kMask : 0;
    return TRUE;
}

BOOL CDTRemoteDBAOBJDlg::GetChildVal(DWORD& word) const {
    // Replaces only the low six bits. A word of 0x1C1 with flags 0x15 becomes 0x1D5.
    word = (word & ~RemoteObjectFlags::kMask) | m_flags;
    return TRUE;
}

CWnd* CDTRemoteDBAOBJDlg::GetEndofLine() const {
    return GetDlgItem(IDC_REMOTEDB_PAGE_ANCHOR);
}

void CDTRemoteDBAOBJDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_REMOTEDB_NO_PRODUCT, m_productIndex);
    DDX_Radio(pDX, IDC_REMOTEDB_ONLINE, m_offline);
}

BOOL CDTRemoteDBAOBJDlg::OnInitDialog() {
    // Must precede the base call, which shows m_productIndex.
    InitStruct();
    CAgentDialog::OnInitDialog();
    EnableDlgItems({IDC_REMOTEDB_ARRAY_SNAPSHOT}, FindProduct(IDS_REMOTEDB_ARRAY_SNAPSHOT) != nullptr);
    StorageToGUI(MapRadioBtnToProductStrID(m_productIndex), TRUE);
    return TRUE;
}

void CDTRemoteDBAOBJDlg::InitStruct() {
    // Cleared along with the list because it points to a page that the list owns. The list does
    // not change again while the dialog is open, so pointers from FindProduct stay valid.
    m_currentPage = nullptr;
    m_expanded = false;
    m_products.clear();
    m_products.emplace_back(kNoProductName);
    m_products.emplace_back(IDS_REMOTEDB_TIME_FINDER).pageTemplate = IDD_TIME_FINDER;
    if (m_hideSecondProduct == 0) m_products.emplace_back(IDS_REMOTEDB_ARRAY_SNAPSHOT);

    m_productIndex = RemoteObjectFlags::Decode(m_flags).product;
    // Only the chosen product starts from the stored flags; the others start from 0. A stored
    // product that is not on offer has no entry and is skipped.
    if (tagDBAOBJPRODUCT* chosen = FindProduct(MapRadioBtnToProductStrID(m_productIndex))) chosen->flags = m_flags;
}

tagDBAOBJPRODUCT* CDTRemoteDBAOBJDlg::FindProduct(UINT product) {
    const auto entry = std::ranges::find(m_products, product, &tagDBAOBJPRODUCT::product);
    return entry != m_products.end() ? &*entry : nullptr;
}

// An id that is not in the table gives 3, one past the last button, so callers must pass a known
// id.
int CDTRemoteDBAOBJDlg::MapProductStrIDToRadioBtn(UINT product) {
    return static_cast<int>(std::ranges::find(kProductNames, product) - std::begin(kProductNames));
}

UINT CDTRemoteDBAOBJDlg::MapRadioBtnToProductStrID(int radioIndex) {
    // No selection, -1, is treated as no product.
    return kProductNames[std::max(radioIndex, 0)];
}

void CDTRemoteDBAOBJDlg::OnRadioBtnClick(UINT) {
    // Refreshes m_productIndex from the buttons first. FALSE keeps the online or offline state
    // that the user has already set.
    if (UpdateData(TRUE)) StorageToGUI(MapRadioBtnToProductStrID(m_productIndex), FALSE);
}

BOOL CDTRemoteDBAOBJDlg::StorageToGUI(UINT product, BOOL applyFlags) {
    tagDBAOBJPRODUCT* const entry = FindProduct(product);
    if (entry == nullptr) return FALSE;
    const auto stored = RemoteObjectFlags::Decode(entry->flags);
    EnableDlgItems({IDC_REMOTEDB_STATE_FRAME, IDC_REMOTEDB_ONLINE, IDC_REMOTEDB_OFFLINE}, product != kNoProductName);
    if (entry->pageTemplate != 0 && !entry->page) {
        entry->page = std::make_unique<CDTTimeFinderDlg>(this);
        // Set before Create, since the page shows its value while it initialises. The page is
        // created once, so a method picked there survives switching to another product and back.
        entry->page->m_mirrorMethod = stored.mirrorMethod;
        entry->page->Create(entry->pageTemplate, this);
    }
    ChangePage(entry->page.get());
    if (applyFlags) {
        m_productIndex = MapProductStrIDToRadioBtn(product);
        m_offline = stored.offline;
        UpdateData(FALSE);
    }
    return TRUE;
}

// Without a page the dialog stays collapsed.
void CDTRemoteDBAOBJDlg::ChangePage(CDialog* page) {
    if (page == m_currentPage) return;
    // The old page must still be current here, because its height says how much the dialog
    // shrinks.
    ShinkDlg();
    m_currentPage = page;
    ExpandDlg();
}

void CDTRemoteDBAOBJDlg::ExpandDlg() {
    // m_expanded is set only when there is a page, which is why ShinkDlg can use m_currentPage
    // without a test.
    if (m_expanded || m_currentPage == nullptr) return;
    const CRect anchor = GetEndofLine()->GetRectInParent();
    const int height = m_currentPage->GetWindowRect().Height();
    // In the tab order the page follows the dialog's own choices.
    m_currentPage->SetWindowPos(::GetDlgItem(m_hWnd, IDC_REMOTEDB_OFFLINE), anchor.left, anchor.top, anchor.Width(),
                                height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    GrowBy(height);
    m_expanded = true;
}

void CDTRemoteDBAOBJDlg::ShinkDlg() {
    if (!m_expanded) return;
    GrowBy(-m_currentPage->GetWindowRect().Height());
    m_currentPage->ShowWindow(SW_HIDE);
    m_expanded = false;
}

void CDTRemoteDBAOBJDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // When the selected product is not on offer, m_flags keeps the value it was given. This is the
    // only place where an open dialog changes m_flags, so Cancel leaves it alone.
    if (const tagDBAOBJPRODUCT* entry = FindProduct(MapRadioBtnToProductStrID(m_productIndex))) {
        RemoteObjectFlags chosen{m_productIndex, m_offline};
        if (entry->page && entry->page->UpdateData(TRUE)) chosen.mirrorMethod = entry->page->m_mirrorMethod;
        m_flags = chosen.Encode();
    }
    EndDialog(IDOK);
}

void CDTRemoteDBAOBJDlg::OnHelp() {
    AfxMessageBox("NO Help File Yet\n");
}
