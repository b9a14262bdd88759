#pragma once

#include <vector>

#include "framework/frames/FrameWnd.h"
#include "framework/gdi/ImageList.h"

// The edge of the frame at which a bar stands.
inline constexpr DWORD CBRS_TOP = CCS_TOP;
inline constexpr DWORD CBRS_BOTTOM = CCS_BOTTOM;

// In the id list of a toolbar a gap; in that of a status bar the stretching message pane.
inline constexpr UINT ID_SEPARATOR = 0;

// A strip along the top or bottom of a frame. The frame places it, and has it ask the update handlers when idle.
class FW_API CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)

public:
    ~CControlBar() override;

    virtual int GetBarHeight() const = 0;
    virtual void OnUpdateCmdUI(CFrameWnd* target) = 0;

protected:
    friend class CFrameWnd;

    BOOL CreateBar(const char* className, DWORD style, CFrameWnd* parent, UINT id);
    void RecalcFrameLayout();

private:
    CFrameWnd* m_frame = nullptr;
    bool m_atBottom = false;
};

// A row of flat buttons that send commands to the frame. A button without a handler is disabled; its tool tip is the
// second line of the command's string.
class FW_API CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)

public:
    BOOL Create(CFrameWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);

    // Loads a strip of square images, one for each button. A 32-bit bitmap is drawn by its alpha channel; in any other
    // the colour of the top left pixel is transparent.
    BOOL LoadBitmap(UINT id);
    BOOL SetButtons(const UINT* ids, int count);
    BOOL SetButtonText(int index, const char* text);  // Shown beside the image.
    int CommandToIndex(UINT id) const;

    int GetBarHeight() const override;
    void OnUpdateCmdUI(CFrameWnd* target) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    using CWnd::Create;

    CImageList m_images;
};

// A status bar: a message pane and indicator panes, each as wide as the string of its id or its widest text so far.
class FW_API CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)

public:
    BOOL Create(CFrameWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* ids, int count);
    int CommandToIndex(UINT id) const;
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void SetPaneWidth(int index, int width);

    int GetBarHeight() const override;
    void OnUpdateCmdUI(CFrameWnd* target) override;

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = ID_SEPARATOR;
        int width = 0;
        CString text;
    };

    using CWnd::Create;

    bool HasPane(int index) const { return index >= 0 && index < std::ssize(m_panes); }
    int WidthFor(const CString& text) const;
    void PlacePanes();

    std::vector<Pane> m_panes = std::vector<Pane>(1);
};
