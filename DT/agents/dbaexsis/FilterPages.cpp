#include "DT/agents/dbaexsis/FilterPages.h"

#include <algorithm>

#include "DT/agents/dbaexsis/DefaultFolders.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/platform/NumericEdit.h"
#include "framework/Dpi.h"
#include "framework/gdi/DC.h"

namespace DBAEXSIS {
namespace {

constexpr int kMaxPattern = 64;
constexpr int kMaxAttachmentSize = 34464;
constexpr int kCheckBoxSize = 16;  // the pictures' width and height, and their cell's at 96 dpi
// Two columns of five rows fill the list.
constexpr int kFolderColumns = 2;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

}  // namespace

BEGIN_MESSAGE_MAP(CDTMailboxFilterDlg, CTabPage)
    ON_BN_CLICKED(IDC_EXFILTER_ADD, &CDTMailboxFilterDlg::OnAddPattern)
    ON_BN_CLICKED(IDC_EXFILTER_REMOVE, &CDTMailboxFilterDlg::OnRemovePattern)
    ON_LBN_SELCHANGE(IDC_EXFILTER_PATTERNS, &CDTMailboxFilterDlg::OnSelChange)
    ON_EN_CHANGE(IDC_EXFILTER_PATTERN, &CDTMailboxFilterDlg::OnEditPattern)
    ON_MESSAGE(WM_DT_FILTER_ADD, &CDTMailboxFilterDlg::OnFilterAdd)
    ON_MESSAGE(WM_DT_FILTER_REMOVE, &CDTMailboxFilterDlg::OnFilterRemove)
END_MESSAGE_MAP()

CDTMailboxFilterDlg::CDTMailboxFilterDlg(UINT templateId, const CBackupFilter* filter, CWnd* dialog)
    : CTabPage(templateId, dialog), m_filter(filter) {}

CDTMailboxFilterDlg::CDTMailboxFilterDlg(const CBackupFilter* filter, CWnd* dialog)
    : CDTMailboxFilterDlg(IDD_EXCHANGE_MAILBOX_FILTER, filter, dialog) {
    Create(GetTemplateId(), dialog);
}

void CDTMailboxFilterDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_EXFILTER_PATTERNS, m_patterns);
    DDX_Text(pDX, IDC_EXFILTER_PATTERN, m_pattern);
    DDV_MaxChars(pDX, m_pattern, kMaxPattern);
}

BOOL CDTMailboxFilterDlg::OnInitDialog() {
    CTabPage::OnInitDialog();
    Update(m_filter);
    return FALSE;
}

void CDTMailboxFilterDlg::Update(const CBackupFilter* filter) {
    m_patterns.ResetContent();
    for (const CString& pattern : *filter->GetPatternsPtr(GetCategory())) m_patterns.AddString(pattern);
}

BOOL CDTMailboxFilterDlg::Save(CBackupFilter* filter) {
    if (!UpdateData(TRUE)) return FALSE;
    CBackupFilter::Patterns& patterns = *filter->GetPatternsPtr(GetCategory());
    patterns.clear();
    for (int index = 0; index < m_patterns.GetCount(); ++index) patterns.push_back(m_patterns.GetText(index));
    return TRUE;
}

void CDTMailboxFilterDlg::FocusPattern() {
    GetDlgItem(IDC_EXFILTER_PATTERN)->SetFocus();
    SendDlgItemMessage(IDC_EXFILTER_PATTERN, EM_SETSEL, 0, -1);
}

void CDTMailboxFilterDlg::ReportChange() {
    m_pParentWnd->SendMessage(WM_DT_CONTENT_CHANGED);
}

void CDTMailboxFilterDlg::OnAddPattern() {
    if (!UpdateData(TRUE) || m_pattern.IsEmpty()) return;
    if (!CBackupFilter::IsValidPattern(m_pattern)) {
        Refuse(IDS_EXFILTER_PATTERN_HAS_DELIMITER);
        FocusPattern();
    } else if (m_patterns.AddString(m_pattern) >= 0) {
        SelectPattern(LB_ERR);
        ReportChange();
    }
}

void CDTMailboxFilterDlg::OnRemovePattern() {
    const int index = m_patterns.GetCurSel();
    if (index == LB_ERR) return;
    const int remaining = m_patterns.DeleteString(index);
    SelectPattern(index > 0 ? index - 1 : remaining - 1);
    ReportChange();
}

// The edit comes first, because a change of its text clears the selection.
void CDTMailboxFilterDlg::SelectPattern(int index) {
    SetDlgItemText(IDC_EXFILTER_PATTERN, m_patterns.GetText(index));
    m_patterns.SetCurSel(index);
}

void CDTMailboxFilterDlg::OnSelChange() {
    if (const int index = m_patterns.GetCurSel(); index != LB_ERR) SelectPattern(index);
}

void CDTMailboxFilterDlg::OnEditPattern() {
    m_patterns.SetCurSel(LB_ERR);
}

LRESULT CDTMailboxFilterDlg::OnFilterAdd(WPARAM, LPARAM) {
    OnAddPattern();
    return 0;
}

LRESULT CDTMailboxFilterDlg::OnFilterRemove(WPARAM, LPARAM) {
    OnRemovePattern();
    return 0;
}

BEGIN_MESSAGE_MAP(CDTFolderFilterDlg, CDTMailboxFilterDlg)
    ON_NOTIFY(NM_CLICK, IDC_EXFILTER_FOLDERS, &CDTFolderFilterDlg::OnClickFoldersList)
    ON_NOTIFY(LVN_KEYDOWN, IDC_EXFILTER_FOLDERS, &CDTFolderFilterDlg::OnFoldersKeyDown)
    ON_BN_CLICKED(IDC_EXFILTER_EXCLUDE_FOLDERS, &CDTFolderFilterDlg::OnExclDefFolders)
END_MESSAGE_MAP()

CDTFolderFilterDlg::CDTFolderFilterDlg(const CBackupFilter* filter, CWnd* dialog)
    : CDTMailboxFilterDlg(IDD_EXCHANGE_FOLDER_FILTER, filter, dialog) {
    Create(GetTemplateId(), dialog);
}

void CDTFolderFilterDlg::DoDataExchange(CDataExchange* pDX) {
    CDTMailboxFilterDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXFILTER_FOLDERS, m_folders);
}

void CDTFolderFilterDlg::Update(const CBackupFilter* filter) {
    CDTMailboxFilterDlg::Update(filter);
    const bool exclude = filter->m_defaultFolderMask >= 0;
    m_mask = exclude ? filter->m_defaultFolderMask : 0;
    if (m_folders.GetItemCount() == 0) FillFolders();
    for (int row = 0; row < m_folders.GetItemCount(); ++row) m_folders.SetCheck(row, (m_mask & BitOfRow(row)) != 0);
    SetChecked({IDC_EXFILTER_EXCLUDE_FOLDERS}, exclude);
    m_folders.EnableWindow(exclude);
}

// The rows are as tall as the boxes' cells, which grow with the density as the text does, so the list holds five rows
// at every density.
void CDTFolderFilterDlg::FillFolders() {
    if (m_checkBoxes.GetSafeHandle() == nullptr) {
        const int cell = ScaleForDpi(kCheckBoxSize, m_folders.m_hWnd);
        m_checkBoxes.Create(IDB_EXFILTER_CHECK_BOXES, kCheckBoxSize, CSize{cell, cell}, 1, kMagenta);
    }
    m_folders.SetImageList(&m_checkBoxes, LVSIL_STATE);
    for (const DefaultFolder& folder : NamedDefaultFolders()) {
        m_folders.SetItemData(m_folders.InsertItem(m_folders.GetItemCount(), LoadText(folder.nameId)), folder.bit);
    }
    // A list measures its rows when it first paints them, and then gives its column the width of its longest name:
    // painting it now, off the screen, keeps the width set after it.
    {
        CClientDC screen{nullptr};
        CDC canvas;
        if (canvas.CreateCompatibleDC(&screen))
            m_folders.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.GetSafeHdc()), PRF_CLIENT);
    }
    m_folders.SetColumnWidth(0, m_folders.GetClientRect().Width() / kFolderColumns);
}

BOOL CDTFolderFilterDlg::Save(CBackupFilter* filter) {
    if (!CDTMailboxFilterDlg::Save(filter)) return FALSE;
    filter->m_defaultFolderMask = IsChecked(IDC_EXFILTER_EXCLUDE_FOLDERS) ? m_mask : CBackupFilter::kNoFilter;
    return TRUE;
}

void CDTFolderFilterDlg::OnClickFoldersList(NMHDR* header, LRESULT* result) {
    UINT part = 0;
    const int row = m_folders.HitTest(reinterpret_cast<const NMITEMACTIVATE*>(header)->ptAction, &part);
    if ((part & LVHT_ONITEMSTATEICON) != 0) ToggleFolder(row);
    *result = 0;
}

void CDTFolderFilterDlg::OnFoldersKeyDown(NMHDR* header, LRESULT* result) {
    if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey == VK_SPACE) ToggleFolder(m_folders.GetFirstSelectedItem());
    *result = 0;
}

void CDTFolderFilterDlg::ToggleFolder(int row) {
    if (row < 0) return;
    m_mask ^= BitOfRow(row);
    m_folders.SetCheck(row, (m_mask & BitOfRow(row)) != 0);
    ReportChange();
}

void CDTFolderFilterDlg::OnExclDefFolders() {
    m_folders.EnableWindow(IsChecked(IDC_EXFILTER_EXCLUDE_FOLDERS));
    ReportChange();
}

BEGIN_MESSAGE_MAP(CDTAttchFilterDlg, CDTMailboxFilterDlg)
    ON_BN_CLICKED(IDC_EXFILTER_USE_MAX_SIZE, &CDTAttchFilterDlg::OnUseMaxAttachmentSize)
    ON_EN_CHANGE(IDC_EXFILTER_MAX_SIZE, &CDTAttchFilterDlg::OnEditChange)
END_MESSAGE_MAP()

CDTAttchFilterDlg::CDTAttchFilterDlg(const CBackupFilter* filter, CWnd* dialog)
    : CDTMailboxFilterDlg(IDD_EXCHANGE_ATTACHMENT_FILTER, filter, dialog) {
    Create(GetTemplateId(), dialog);
}

void CDTAttchFilterDlg::Update(const CBackupFilter* filter) {
    CDTMailboxFilterDlg::Update(filter);
    SetChecked({IDC_EXFILTER_USE_MAX_SIZE}, filter->m_maxAttachmentSize >= 0);
    EnableSize();
    SendDlgItemMessage(IDC_EXFILTER_MAX_SIZE, NEM_SETRANGE, 0, MAKELPARAM(0, kMaxAttachmentSize));
    SendDlgItemMessage(IDC_EXFILTER_MAX_SIZE, NEM_SETVALUE, std::max(filter->m_maxAttachmentSize, 0));
}

BOOL CDTAttchFilterDlg::Save(CBackupFilter* filter) {
    if (!CDTMailboxFilterDlg::Save(filter)) return FALSE;
    const auto size = static_cast<int>(SendDlgItemMessage(IDC_EXFILTER_MAX_SIZE, NEM_GETVALUE));
    filter->m_maxAttachmentSize = IsChecked(IDC_EXFILTER_USE_MAX_SIZE) ? size : CBackupFilter::kNoFilter;
    return TRUE;
}

void CDTAttchFilterDlg::EnableSize() {
    EnableDlgItems({IDC_EXFILTER_MAX_SIZE, IDC_EXFILTER_SIZE_UNIT}, IsChecked(IDC_EXFILTER_USE_MAX_SIZE));
}

void CDTAttchFilterDlg::OnUseMaxAttachmentSize() {
    EnableSize();
    ReportChange();
}

}  // namespace DBAEXSIS
