#include "DT/devviews/html/DevicePropertyView.h"

#include "DT/common/PageHtml.h"
#include "DT/devviews/html/DevicePageIds.h"
#include "DT/platform/DeviceIds.h"
#include "framework/Resources.h"

IMPLEMENT_DYNCREATE(CDMPropView, CKSHtmlView)

BEGIN_MESSAGE_MAP(CDMPropView, CKSHtmlView)
    ON_WM_SETFOCUS()
    ON_UPDATE_COMMAND_UI_RANGE(ID_DM_GROUP_CONFIG, ID_DM_INVENTORY, &CDMPropView::OnUpdateDeviceCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DM_REBUILD, ID_DM_LOAD, &CDMPropView::OnUpdateDeviceCommand)
END_MESSAGE_MAP()

void CDMPropView::OnInitialUpdate() {
    CKSHtmlView::OnInitialUpdate();
    if (GetHtmlDocument() == nullptr) Navigate2("res://ksres2.dll/HTML_DM_PROPERTIES");
}

BOOL CDMPropView::Render() {
    if (!m_provider) return FALSE;
    const CString name = kPropertyServer;
    if (DMProperty property; m_provider->GetProperty(&name, &property) == S_OK) {
        const CString server = property.value.Text();
        SetElementHtml("DIV", "ServerType", server.IsEmpty() ? "" : EscapeHtml(LoadText(IDS_DMPAGE_SERVER)));
        SetElementHtml("DIV", "Server", EscapeHtml(server));
    }
    // A link that the new page offers would be dead under the states of the old one.
    if (::GetFocus() == m_hWnd) m_commandStates = ReadCommandStates();
    return CKSHtmlView::Render();
}

void CDMPropView::OnSetFocus(CWnd* previous) {
    CKSHtmlView::OnSetFocus(previous);
    if (m_provider) m_commandStates = ReadCommandStates();
}

void CDMPropView::OnUpdateDeviceCommand(CCmdUI* ui) {
    const CCommandState* command = m_commandStates ? m_commandStates->Find(ui->m_nID) : nullptr;
    ui->Enable(command != nullptr && (command->state & MF_GRAYED) == 0);
    if (command != nullptr) ui->SetCheck((command->state & MF_CHECKED) != 0);
}
