#pragma once

#include "framework/controls/ListCtrl.h"
#include "framework/frames/FrameWnd.h"

class CDC;

inline constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

// A child window that can be its frame's active view and then sees the frame's commands first. It lives on the heap
// and deletes itself with its window. Create one with CWnd::Create, or as the pane of a splitter.
class FW_API CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    // Creates a borderless view of a class inside a window, and sends it WM_INITIALUPDATE. Null when that fails.
    static CView* CreatePane(CRuntimeClass* viewClass, CWnd* parent, const RECT& rect, UINT id,
                             CCreateContext* context);

    // Runs on WM_INITIALUPDATE.
    virtual void OnInitialUpdate();

protected:
    friend class CFrameWnd;

    CView() = default;

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);

    // Takes the focus when the view becomes the active one.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ActivateByClick(CFrameWnd& frame);
};

// A view that is a control of a system window class.
class FW_API CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)

protected:
    CCtrlView(const char* className, DWORD style);

    void OnDraw(CDC* dc) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    const char* m_className;
    DWORD m_defaultStyle;
};

// A view that is a list control.
class FW_API CListView : public CCtrlView {
    DECLARE_DYNCREATE(CListView)

public:
    CListView();

    // The view's own window, as a list control.
    CListCtrl& GetListCtrl() const;

private:
    mutable CListCtrl m_list;
};
