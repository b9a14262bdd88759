#pragma once

#include <optional>
#include <vector>

#include "framework/frames/FrameWnd.h"

class CDC;

// A fixed grid of panes with bars between them that the user drags. The last row and column take the room that the
// others leave.
class FW_API CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    enum ESplitType { splitBar, splitBorder };

    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);

    // Creates a pane by class and sends it WM_INITIALUPDATE.
    virtual BOOL CreateView(int row, int column, CRuntimeClass* viewClass, SIZE size, CCreateContext* context);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    UINT IdFromRowCol(int row, int column) const;
    CWnd* GetPane(int row, int column) const;  // Null while there is none.

    // The setters take effect with the next RecalcLayout.
    void SetRowInfo(int row, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void SetColumnInfo(int column, int ideal, int minimum);
    virtual void RecalcLayout();

    // Makes a pane its frame's active view, or gives it the focus when it is no view.
    void SetActivePane(int row, int column);

protected:
    // Draws the room between the panes, or the line around one of them.
    virtual void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect);

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // The distance between neighbouring panes, their borders included, written for 96 dpi: the layout gives it at the
    // density of the splitter's display.
    int m_cxSplitterGap = 7;
    int m_cySplitterGap = 7;

private:
    // A row or a column.
    struct Track {
        int minimum = 0;
        int ideal = 0;
        int start = 0;
        int current = 0;
    };

    // The bar behind a track, and how far from that track's end it was seized.
    struct Bar {
        bool behindColumn;
        size_t track;
        int grip;
    };

    static void Distribute(std::vector<Track>& tracks, int length, int gap);
    CRect PaneRect(int row, int column) const;
    std::optional<Bar> BarAt(CPoint point) const;

    void OnLButtonDown(UINT keys, CPoint point);
    void OnMouseMove(UINT keys, CPoint point);
    void OnLButtonUp(UINT keys, CPoint point);
    void OnCaptureChanged(CWnd* next);
    BOOL OnSetCursor(CWnd* window, UINT hit, UINT message);
    BOOL OnEraseBkgnd(CDC* dc);

    std::vector<Track> m_rows;
    std::vector<Track> m_columns;
    std::optional<Bar> m_dragged;
};
