#pragma once

#include "DT/platform/DesktopWindow.h"
#include "DT/platform/MgrWnd.h"
#include "console/jobs/ManagerJobWindow.h"
#include "framework/frames/ControlBars.h"

class DevicesWindow;
class QueueWindow;

// The console's main window. It opens the managers' windows; each function that does gives null after a message.
class MainFrame : public CKSDesktopWindow {
public:
    // `command` is one of the ID_NEW_ commands.
    ManagerJobWindow* NewJob(UINT command);
    // A script, or by its extension a template.
    ManagerJobWindow* OpenJobFile(const CString& path);
    ManagerJobWindow* OpenQueuedJob(const CString& server, DWORD jobNumber, bool lock);
    // These activate the window that the server has, or open one.
    QueueWindow* ShowQueue(const CString& server);
    DevicesWindow* ShowDevices(const CString& server);

    // Opens the manager that the preferences name.
    void AutoStart();
    // Shows the window, once. Until then, whatever comes up modal in front of it shows it first.
    void Reveal();

    void OnManagerJQSpecial(const char* server, DWORD jobNumber, const char* serverGroup) override;
    void SetStatusText(UINT paneId, const char* text, BOOL update) override;

protected:
    int OnCreate(CREATESTRUCT* create);
    void OnClose();
    void OnEnable(BOOL enable);
    void OnNewJob(UINT command);
    void OnOpenScript();
    void OnOpenTemplate();
    void OnShowQueue();
    void OnShowDevices();
    void OnChooseServer();
    void OnPreferences();
    void OnRefresh();
    void OnCloseWindow();
    void OnAbout();
    void OnUpdateWithWindow(CCmdUI* ui);
    void OnUpdateServerPane(CCmdUI* ui);
    LRESULT OnSessionChange(WPARAM change, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    ManagerJobWindow* OpenJob(const JobKind& kind, JobOrigin origin);
    ManagerJobWindow* OpenLoadedJob(JobOrigin origin);
    void OpenChosenFile(const char* extension);
    template <class Window>
    Window* ShowServerWindow(const CString& server);
    bool Open(std::unique_ptr<CKSMgrWnd> window);
    std::vector<CKSMgrWnd*> Windows() const;

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    int m_jobWindowCount = 0;
    bool m_revealed = false;
};
