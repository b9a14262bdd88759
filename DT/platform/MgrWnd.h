#pragma once

#include <memory>

#include "DT/platform/Api.h"
#include "DT/platform/Messages.h"
#include "DT/platform/ServerType.h"
#include "framework/String.h"
#include "framework/frames/MdiFrame.h"

struct DMFilterStruct;
class CToolBar;

// Which of the console's managers a window belongs to.
enum class MgrWndType {
    None = 0,
    JobQueue = 1,
    Backup = 2,
    Restore = 3,
    Copy = 4,
    Devices = 5,
    RecoverDatabase = 9,
    Merge = 10,
    Scan = 11,
    Compare = 12,
    Count = 13,
    Purge = 14,
    CopyMvs = 20,
};

// What a manager window wants on its toolbar. The bitmap holds a square image for each button.
struct CToolBarCreateContext {
    int toolBarCount = 0;
    UINT bitmapId = 0;
    const UINT* commandIds = nullptr;  // 0 is a separator
    const UINT* textIds = nullptr;     // parallel to the commands
    int buttonCount = 0;
};

// The base of every window in the console's frame: its kind, its server and its toolbar.
// A new window starts on the console's preferred server. It deletes itself with its window.
class HOST_API CKSMgrWnd : public CMDIChildWnd {
    DECLARE_DYNAMIC(CKSMgrWnd)

public:
    CKSMgrWnd();
    ~CKSMgrWnd() override;

    // The nearest manager window at or above `window`, through parents and owners; null when there is none.
    static CKSMgrWnd* Containing(const CWnd* window);

    MgrWndType GetMgrWndType() const { return m_mgrWndType; }
    void SetMgrWndType(MgrWndType type) { m_mgrWndType = type; }

    // The library display filter in force, null when the console has none.
    DMFilterStruct* GetDMFilter() const;
    // Null when the window described no toolbar.
    CWnd* GetToolBarWnd() const;

    const CString& GetActiveServer() const { return m_activeServer; }
    ServerType GetActiveServerType() const { return m_activeServerType; }
    // With `preferred`, windows opened later start on this server too. Nobody is notified.
    void SetActiveServer(const char* server, BOOL preferred);
    void SetActiveServerType(ServerType type, BOOL preferred);
    // Asks the window, then moves it and its descendants to another server. False when it refused.
    bool ChangeServer(const CString& server, ServerType type);
    // Adapts the frame's menu to a server of another type.
    void SwitchMenu(ServerType type);

    // Called by the console once the window exists and has its size.
    virtual void Startup() {}
    virtual void SaveSettings() {}
    virtual void ApplySettings() {}
    virtual void OnCreateToolBar(CToolBarCreateContext* /*context*/) {}

protected:
    int OnCreate(CREATESTRUCT* create);
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    MgrWndType m_mgrWndType = MgrWndType::None;
    CString m_activeServer;
    ServerType m_activeServerType;
    std::unique_ptr<CToolBar> m_toolBar;
};
