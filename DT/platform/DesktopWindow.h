#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "DT/platform/Api.h"
#include "DT/platform/Messages.h"
#include "framework/String.h"
#include "framework/frames/MdiFrame.h"

struct DMFilterStruct;
class CSlotsUpdateCBReceiver;

// The status bar pane that tells whether the library display filter hides anything.
constexpr UINT kStatusPaneFilter = 41019;

// The console's main window, as far as manager windows rely on it.
class HOST_API CKSDesktopWindow : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CKSDesktopWindow)

public:
    CKSDesktopWindow();
    ~CKSDesktopWindow() override;

    // Shows a job in the queue manager.
    virtual void OnManagerJQSpecial(const char* /*server*/, DWORD /*jobNumber*/, const char* /*serverGroup*/) {}
    virtual void SetStatusText(UINT /*paneId*/, const char* /*text*/, BOOL /*update*/) {}

    // The user's current library display filter; it starts as the stored default.
    DMFilterStruct* GetDMFilter() const { return m_filter.get(); }

    BOOL IsOffSession() const { return m_offSession; }
    // Tells every window that the user's session was disconnected, or is back.
    void SetOffSession(bool off);

    // The receivers of slot-update callbacks, by id. Any thread may call these.
    DWORD GetNextReceiverID();
    void RegisterSlotsUpdateCBReceiver(DWORD id, CSlotsUpdateCBReceiver* receiver);
    void UnRegisterSlotsUpdateCBReceiver(DWORD id);
    BOOL GetSlotsUpdateCBReceiver(DWORD id, CSlotsUpdateCBReceiver*& receiver) const;

private:
    std::unique_ptr<DMFilterStruct> m_filter;
    bool m_offSession = false;
    std::atomic<DWORD> m_lastReceiverId = 0;
    mutable std::mutex m_receiversLock;
    std::map<DWORD, CSlotsUpdateCBReceiver*> m_receivers;
};

// The console's main window, null when there is none. Any thread may ask.
HOST_API CKSDesktopWindow* ksGetDesktopWindow();
