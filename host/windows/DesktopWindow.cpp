/*
 * Keeps the pointer through which the rest of the program finds the desktop window, tells
 * descendant windows when the session goes off or on, and maps numeric ids to receivers of slot
 * updates. A receiver takes an id from GetNextReceiverID, registers under it, and can be looked up
 * by it until it unregisters. One lock guards the map.
 */
#include "DT/platform/DesktopWindow.h"

#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/Preferences.h"

IMPLEMENT_DYNAMIC(CKSDesktopWindow, CMDIFrameWnd)

namespace {

std::atomic<CKSDesktopWindow*> g_desktop;

}  // namespace

CKSDesktopWindow* ksGetDesktopWindow() {
    return g_desktop;
}

CKSDesktopWindow::CKSDesktopWindow() : m_filter(std::make_unique<DMFilterStruct>()) {
    CString defaultFilter;
    ksGetDefaultLibraryFilter(defaultFilter);
    m_filter->FromString(defaultFilter);
    // Published before the window has a handle, so a caller that needs the real window must check
    // the handle too, as ManagerFor does.
    g_desktop = this;
}

CKSDesktopWindow::~CKSDesktopWindow() {
    // Another desktop window may have taken the pointer over, and it must keep it.
    if (g_desktop == this) g_desktop = nullptr;
}

void CKSDesktopWindow::SetOffSession(bool off) {
    if (off == m_offSession) return;
    m_offSession = off;
    SendMessageToDescendants(WM_MGR_SESSION_CHANGE, off);
}

DWORD CKSDesktopWindow::GetNextReceiverID() {
    return ++m_lastReceiverId;
}

void CKSDesktopWindow::RegisterSlotsUpdateCBReceiver(DWORD id, CSlotsUpdateCBReceiver* receiver) {
    const std::scoped_lock lock(m_receiversLock);
    // Registering an id again replaces its receiver.
    m_receivers[id] = receiver;
}

void CKSDesktopWindow::UnRegisterSlotsUpdateCBReceiver(DWORD id) {
    const std::scoped_lock lock(m_receiversLock);
    m_receivers.erase(id);
}

BOOL CKSDesktopWindow::GetSlotsUpdateCBReceiver(DWORD id, CSlotsUpdateCBReceiver*& receiver) const {
    const std::scoped_lock lock(m_receiversLock);
    const auto found = m_receivers.find(id);
    // For an unknown id the caller's pointer is left as it was.
    if (found == m_receivers.end()) return FALSE;
    receiver = found->second;
    return TRUE;
}
