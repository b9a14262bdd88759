#include "console/DevicesWindow.h"

#include "DT/common/PopupMenu.h"
#include "DT/devviews/providers/ProviderInterfaces.h"
#include "DT/platform/Console.h"
#include "DT/platform/DesktopWindow.h"
#include "console/ConsoleIds.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kOpenSelected = WM_APP;
constexpr int kListRow = 0;
constexpr int kPropertyRow = 1;
const CPoint kFromKeyboard{-1, -1};
constexpr SIZE kPaneSize{100, 220};

constexpr UINT kButtons[] = {ID_DEVICES_UP, ID_REFRESH};
constexpr UINT kButtonTexts[] = {IDS_BUTTON_UP, IDS_BUTTON_REFRESH};

}  // namespace

BEGIN_MESSAGE_MAP(DevicesWindow, CKSMgrWnd)
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &DevicesWindow::OnObjectSelected)
    ON_MESSAGE(kOpenSelected, &DevicesWindow::OnOpenSelected)
    ON_MESSAGE(WM_MGR_REFRESH_ALL, &DevicesWindow::OnRefresh)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &DevicesWindow::OnServerChange)
    ON_COMMAND(ID_REFRESH, &DevicesWindow::Refresh)
    ON_COMMAND(ID_DEVICES_UP, &DevicesWindow::OnUp)
    ON_UPDATE_COMMAND_UI(ID_DEVICES_UP, &DevicesWindow::OnUpdateUp)
END_MESSAGE_MAP()

void DevicesWindow::OnCreateToolBar(CToolBarCreateContext* context) {
    *context = {1, IDB_DEVICES_TOOLBAR, kButtons, kButtonTexts, std::ssize(kButtons)};
}

BOOL DevicesWindow::OnCreateClient(CREATESTRUCT* /*create*/, CCreateContext* context) {
    CRuntimeClass* const list = CRuntimeClass::FromName("CDMListView");
    CRuntimeClass* const properties = CRuntimeClass::FromName("CDMPropView");
    return list && properties && m_splitter.CreateStatic(this, 2, 1) &&
           m_splitter.CreateView(kListRow, 0, list, ScaleForDpi(kPaneSize, m_hWnd), context) &&
           m_splitter.CreateView(kPropertyRow, 0, properties, ScaleForDpi(kPaneSize, m_hWnd), context);
}

CWnd* DevicesWindow::ListPane() const {
    return m_splitter.GetPane(kListRow, 0);
}

CWnd* DevicesWindow::PropertyPane() const {
    return m_splitter.GetPane(kPropertyRow, 0);
}

void DevicesWindow::Startup() {
    NMOBJECTSELECTED server;
    server.name = GetActiveServer();
    server.key.kind = DM_PROVIDER_DEVICES;
    server.key.key = FormatString("%s %d", GetActiveServer(), static_cast<int>(GetActiveServerType()));
    m_openObjects = {server};
    ShowOpenObject(ObjectAction::Selected);
    m_splitter.SetActivePane(kListRow, 0);
    if (const DWORD period = ksGetDMSpeed()) SetTimer(kRefreshTimer, period);
}

void DevicesWindow::ShowOpenObject(ObjectAction action) {
    CString trail;
    for (const NMOBJECTSELECTED& object : m_openObjects) trail += (trail.IsEmpty() ? "" : " > ") + object.name;
    SetWindowText(FormatText(IDS_TITLE_DEVICES, trail));
    m_selected.reset();
    Tell(ListPane(), m_openObjects.back(), action);
    if (!m_selected) Tell(PropertyPane(), m_openObjects.back(), action);
}

void DevicesWindow::Tell(CWnd* pane, NMOBJECTSELECTED packet, ObjectAction action) {
    packet.hdr = {m_hWnd, 0, DTN_OBJECT_SELECTED};
    packet.action = action;
    pane->RouteNotify(packet.hdr);
}

// A frame offers everything to its active view first, which would take its own report for an object to list.
BOOL DevicesWindow::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (code == MAKELONG(DTN_OBJECT_SELECTED, WM_NOTIFY)) return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
    return CKSMgrWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// Only the report of a selected row holds its whole path, so that is kept for when the row is opened.
BOOL DevicesWindow::OnObjectSelected(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
    if (header->hwndFrom != ListPane()->GetSafeHwnd()) return FALSE;
    const auto& packet = *reinterpret_cast<NMOBJECTSELECTED*>(header);
    if (packet.action == ObjectAction::Selected) {
        m_selected = packet;
        m_selected->flags = 0;
        Tell(PropertyPane(), packet, ObjectAction::Selected);
    } else if (packet.action == ObjectAction::Opened && !(packet.key.flags & DM_KEY_LEAF)) {
        PostMessage(kOpenSelected);  // the list is still working on the row
    } else if (packet.action == ObjectAction::Refreshed) {
        PostMessage(WM_COMMAND, ID_REFRESH);  // the list's own Refresh command
    }
    return TRUE;
}

LRESULT DevicesWindow::OnOpenSelected(WPARAM, LPARAM) {
    if (!m_selected) return 0;
    m_openObjects.push_back(*m_selected);
    ShowOpenObject(ObjectAction::Selected);
    return 0;
}

void DevicesWindow::OnContextMenu(CWnd* /*window*/, CPoint position) {
    CChainPopupMenu menu;
    NMFILLCONTEXTMENU request{{m_hWnd, 0, DTN_FILL_CONTEXT_MENU}, &menu, position.x, position.y};
    ListPane()->RouteNotify(request.hdr);
    if (!menu.GetSafeHmenu()) return;
    if (position == kFromKeyboard) position = ListPane()->GetWindowRect().TopLeft();

    menu.TrackPopupMenu(TPM_RIGHTBUTTON, position.x, position.y, ListPane());
}

// The provider keeps itself up to date; the views show that only when they are told to look again.
void DevicesWindow::OnTimer(UINT_PTR /*id*/) {
    if (!ksGetDesktopWindow()->IsOffSession()) Refresh();
}

void DevicesWindow::Refresh() {
    ShowOpenObject(ObjectAction::Refreshed);
}

LRESULT DevicesWindow::OnRefresh(WPARAM, LPARAM) {
    PostMessage(WM_TIMER, kRefreshTimer);  // a provider sends this in the middle of its own refresh
    return 0;
}

LRESULT DevicesWindow::OnServerChange(WPARAM, LPARAM) {
    Startup();
    return 0;
}

void DevicesWindow::OnUp() {
    if (m_openObjects.size() < 2) return;
    m_openObjects.pop_back();
    ShowOpenObject(ObjectAction::Selected);
}

void DevicesWindow::OnUpdateUp(CCmdUI* ui) {
    ui->Enable(m_openObjects.size() > 1);
}
