/*
 * Shows a destination path with a type combo beside it, and builds the copy and compare panel on
 * that row. A path handed in by the program goes to the edit and, converted to server text, to the
 * job, and it closes the combo; typing opens the combo again. The type last matched by SelectType
 * is remembered, so that it can be put back after the selection was cleared. SetUpControls needs
 * the controls that DoDataExchange attaches, and fills the combo before a type can be found in it.
 */
#include "DT/explorer/panels/PathPanel.h"

#include <algorithm>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/ServerText.h"
#include "DT/explorer/panels/PanelIds.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

// MAX_PATH counts the terminating null, so 259 characters can be typed.
constexpr int kMaxTypedPath = MAX_PATH - 1;
constexpr int kLeftMargin = 2;
constexpr int kGapBeforeLabel = 6;
constexpr int kGapAfterLabel = 4;

}  // namespace

void PathPanel::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PATH_PANEL_PATH, m_pathEdit);
    DDX_Control(dx, IDC_PATH_PANEL_TYPE, m_typeCombo);
    DDX_Text(dx, IDC_PATH_PANEL_PATH, m_pathText);
}

void PathPanel::SetUpControls(const std::vector<DestinationChoice>& choices) {
    m_pathEdit.LimitText(kMaxTypedPath);
    for (const auto& [textId, type] : choices) {
        // The type travels as item data under the index that AddString returns, as a sorting combo
        // may insert an entry elsewhere than at the end.
        m_typeCombo.SetItemData(m_typeCombo.AddString(LoadText(textId)), static_cast<DWORD_PTR>(type));
    }
}

DestinationType PathPanel::GetDestinationType() const {
    const int index = m_typeCombo.GetCurSel();
    return index == CB_ERR ? DestinationType::None : static_cast<DestinationType>(m_typeCombo.GetItemData(index));
}

void PathPanel::EnableTypeCombo(bool enable) {
    m_typeCombo.EnableWindow(enable);
}

bool PathPanel::SelectType(DestinationType type) {
    for (int index = 0; index < m_typeCombo.GetCount(); ++index) {
        if (static_cast<DestinationType>(m_typeCombo.GetItemData(index)) != type) continue;
        // Only a match changes the remembered index. A type without an entry clears the selection
        // below, but SelectRememberedType can still bring the earlier one back.
        m_typeIndex = index;
        SelectRememberedType();
        return true;
    }
    m_typeCombo.SetCurSel(CB_ERR);
    return false;
}

void PathPanel::SelectRememberedType() {
    // Before the first match the index is CB_ERR, which leaves the combo without a selection.
    m_typeCombo.SetCurSel(m_typeIndex);
}

CString PathPanel::EnteredPath() const {
    return m_pathEdit.GetWindowText();
}

// The combo box keeps the middle line of the path, whose edit is as tall as its template makes it.
void PathPanel::LayOutRow(int width, int top) {
    const CRect label = ControlRect(IDC_PATH_PANEL_TYPE_LABEL);
    const CRect combo = ControlRect(IDC_PATH_PANEL_TYPE);
    const int pathHeight = ControlRect(IDC_PATH_PANEL_PATH).Height();
    // The row is laid out from the right. With unscaled gaps, a width of 400, a combo of 100 and a
    // label of 50, the combo starts at 300, the label at 246, and the path gets 238. A row too
    // narrow for all gives the path a width of 0, never a negative one.
    const int comboLeft = width - combo.Width();
    const int dpi = DpiOf(m_hWnd);
    const int margin = ScaleForDpi(kLeftMargin, dpi);
    const int labelLeft = comboLeft - ScaleForDpi(kGapAfterLabel, dpi) - label.Width();
    const int pathWidth = std::max(labelLeft - ScaleForDpi(kGapBeforeLabel, dpi) - margin, 0);

    m_pathEdit.MoveWindow(margin, top, pathWidth, pathHeight);
    MoveControl(IDC_PATH_PANEL_TYPE_LABEL, {labelLeft, top});
    MoveControl(IDC_PATH_PANEL_TYPE, {comboLeft, top + (pathHeight - combo.Height()) / 2});
}

BEGIN_MESSAGE_MAP(CDTExpTBarSMDisk, PathPanel)
    ON_EN_UPDATE(IDC_PATH_PANEL_PATH, &CDTExpTBarSMDisk::OnPathTyped)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDTExpTBarSMDisk::CDTExpTBarSMDisk(CDTExplorer& explorer) : PathPanel(IDD_PANEL_PATH, explorer) {}

BOOL CDTExpTBarSMDisk::OnInitDialog() {
    PathPanel::OnInitDialog();
    SetUpControls(PathDestinationChoices(m_explorer.GetMgrWndType()));
    return TRUE;
}

void CDTExpTBarSMDisk::TakePath(const CString& path) {
    m_pathText = path;
    // Setting the edit's text can raise EN_UPDATE and so run OnPathTyped, which overwrites
    // m_pathForJob and opens the combo. Both are therefore set after this call.
    WriteControls();
    m_pathForJob = ToServerText(path, HostType());
    EnableTypeCombo(false);
}

void CDTExpTBarSMDisk::TakeItemType(ItemType item) {
    SelectType(PathDestinationOf(item));
}

void CDTExpTBarSMDisk::TakeLoadedType(DestinationType type) {
    if (!SelectType(type)) EnableTypeCombo(true);
}

void CDTExpTBarSMDisk::OnPathTyped() {
    SelectRememberedType();
    m_pathForJob = EnteredPath();
    EnableTypeCombo(true);
}

void CDTExpTBarSMDisk::OnSize(UINT, int cx, int) {
    // WM_SIZE can arrive before DoDataExchange has attached the edit.
    if (!m_pathEdit.m_hWnd) return;
    LayOutRow(cx, ControlRect(IDC_PATH_PANEL_PATH).top);
}
