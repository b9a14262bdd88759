#pragma once

#include <vector>

#include "framework/Api.h"
#include "framework/String.h"
#include "framework/Wnd.h"

class CControlBar;
class CFrameWnd;
class CView;

// Child ids with a meaning to frames. The child with the first pane id gets the room that the bars leave.
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// Commands that move the focus from pane to pane.
inline constexpr UINT ID_NEXT_PANE = 0xE150;
inline constexpr UINT ID_PREV_PANE = 0xE151;

// The string that the status bar shows while no menu is open.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// Tells a view that it and its surroundings are complete.
inline constexpr UINT WM_INITIALUPDATE = 0x0364;

// Handed to a frame or a view while it is created.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// A window that lays out control bars around a client, keeps its menus and bars up to date, and routes commands to
// its active view, itself and the application, in that order. It lives on the heap and deletes itself with its window.
class FW_API CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    static const CRect rectDefault;

    ~CFrameWnd() override;

    BOOL Create(const char* className, const char* title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, const char* menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr);

    // Creates the frame with the title, menu, icon and accelerators that share one resource id; any may be missing.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    BOOL LoadAccelTable(const char* name);

    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void ActivateFrame(int showCommand = -1);

    virtual void RecalcLayout(BOOL notify = TRUE);
    CControlBar* GetControlBar(UINT id) const;

    // Asks the update handlers for the state of every button and pane of the bars.
    virtual void UpdateControlBars();

    // The first pane of the status bar. A command's string is its prompt, a line break, and its tool tip.
    void SetMessageText(const char* text);
    void SetMessageText(UINT id);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* message) override;

    // Whether menu items without a handler are disabled.
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // The window that has the focus gets it back when the frame is activated again.
    void RememberFocus();

    int OnCreate(CREATESTRUCT* cs);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSetFocus(CWnd* previous);
    void OnInitMenuPopup(CMenu* menu, UINT index, BOOL isSystemMenu);
    void OnMenuSelect(UINT id, UINT flags, HMENU menu);
    LRESULT OnIdleUpdate(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    friend class CControlBar;

    using CWnd::Create;

    CView* m_activeView = nullptr;
    std::vector<CControlBar*> m_bars;
    HWND m_lastFocus = nullptr;
    HACCEL m_accelerators = nullptr;
};
