#include "DT/explorer/panels/ExplorerPanel.h"

#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/PanelIds.h"

ExplorerPanel::ExplorerPanel(UINT templateId, CDTExplorer& explorer)
    : CDialog(templateId, &explorer), m_explorer(explorer) {}

bool ExplorerPanel::CreatePanel() {
    return Create(m_templateId, &m_explorer) != FALSE;
}

ServerType ExplorerPanel::HostType() const {
    return m_explorer.GetHostType();
}

bool ExplorerPanel::IsChecked(int id) const {
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void ExplorerPanel::SetChecked(int id, bool checked) {
    CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

CRect ExplorerPanel::ControlRect(int id) const {
    return GetDlgItem(id)->GetRectInParent();
}

void ExplorerPanel::MoveControl(int id, POINT origin) {
    ::SetWindowPos(::GetDlgItem(m_hWnd, id), nullptr, origin.x, origin.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

CDTExpTBarMode4::CDTExpTBarMode4(CDTExplorer& explorer) : ExplorerPanel(IDD_PANEL_IMAGE, explorer) {}

CDTExpTBarTrot::CDTExpTBarTrot(CDTExplorer& explorer) : ExplorerPanel(IDD_PANEL_ROTATION, explorer) {}
