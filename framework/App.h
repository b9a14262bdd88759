#pragma once

// The application object, the message loop and message boxes.

#include "framework/FrameworkIds.h"
#include "framework/Resources.h"
#include "framework/Wnd.h"

// The program as a whole: the last stop of the command route. The object created last is the current one.
class FW_API CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(const char* name = "");
    ~CWinApp() override;

    // All of WinMain: InitInstance, the message loop until the main window is gone, ExitInstance.
    int Main();
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    // Called when the message queue has run empty.
    virtual void OnIdle();
    void OnWindowDestroyed(const CWnd& window);

    // The profile is the registry key HKEY_CURRENT_USER\Software\<company>\<application name>.
    void SetRegistryKey(const char* company) { m_company = company; }
    CString GetProfileKey(const char* section) const;
    CString GetProfileString(const char* section, const char* entry, const char* fallback = nullptr) const;
    // A null value deletes the entry, a null entry the section.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value) const;

    static HICON LoadIcon(UINT id);
    static HCURSOR LoadCursor(UINT id);

    const char* m_pszAppName;
    CWnd* m_pMainWnd = nullptr;

protected:
    void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    CWinApp* m_previous;
    CString m_company;
    bool m_running = false;
};

FW_API CWinApp* AfxGetApp();
FW_API CWnd* AfxGetMainWnd();
FW_API const char* AfxGetAppName();

// Waits for one message and dispatches it, after the idle work if there is any. FALSE on WM_QUIT.
FW_API BOOL AfxPumpMessage();
// Offers a queued message to its window and that window's parents, then dispatches it.
FW_API void AfxDispatchMessage(MSG& message);
// Dispatches the messages that are waiting. A WM_QUIT stays in the queue.
FW_API void AfxPumpWaitingMessages();
// Brings bars and menus up to date and drops the objects that stood for windows which are gone.
FW_API void AfxDoIdleWork();

// Without an icon in `type`, a question gets the question icon and anything else the exclamation icon.
FW_API int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
FW_API int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = 0);

// The top-level window that should own a modal window opened for `parent`, or for whatever is active.
FW_API HWND GetModalOwner(const CWnd* parent);

// Keeps the owner of a modal window disabled.
class FW_API CModalScope {
public:
    explicit CModalScope(const CWnd* parent);
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;
    ~CModalScope() { EnableOwner(); }

    HWND GetOwner() const { return m_owner; }
    // Destroys the modal window in the order that hands the activation back to its owner.
    void Close(CWnd& modal);

private:
    void EnableOwner();

    HWND m_owner;
    HWND m_focus;
    bool m_disabled;
};

// Shows the hourglass while it exists.
class CWaitCursor {
public:
    CWaitCursor() : m_previous(Restore()) {}
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { ::SetCursor(m_previous); }

    // After a dialog or a message box has changed the cursor.
    static HCURSOR Restore() { return ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }

private:
    HCURSOR m_previous;
};
