#pragma once

#include "framework/frames/FrameWnd.h"

class CMDIChildWnd;

// Commands that every MDI frame carries out.
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// The main window of an application with child frames. The active child sees commands first. The children are listed
// in the menu that holds one of the window commands above.
class FW_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)

public:
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDIMaximize(CWnd* child);
    void MDIRestore(CWnd* child);
    void MDICascade();
    void MDITile(int type = MDITILE_HORIZONTAL);
    void MDIIconArrange();

    // Shows another menu bar and returns the old one; both stay the caller's.

    CFrameWnd* GetActiveFrame() override;
    void UpdateControlBars() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* message) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void OnWindowCommand(UINT id);
    void OnUpdateWindowCommand(CCmdUI* ui);
    void OnUpdateSystemCommand(CCmdUI* ui);
};

// A frame inside an MDI frame. It lives on the heap and deletes itself with its window, or when its creation fails.
class FW_API CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    // Without a parent the window opens in the application's main window.
    BOOL Create(const char* className, const char* title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL DestroyWindow() override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    void MDIDestroy();
    void ActivateFrame(int showCommand = -1) override;

protected:
    virtual void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnActivationMessage(WPARAM deactivated, LPARAM activated);
};
