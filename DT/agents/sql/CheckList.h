#pragma once

#include "DT/common/Api.h"
#include "DT/platform/SqlFileList.h"
#include "framework/controls/ListCtrl.h"

// An owner-drawn report list with a check box in front of every row. In check-list mode each row's data is a node of a
// SQL Server file list: a file group and its files are checked together, the nodes' flags follow the boxes, and the
// parent's OK button is enabled while any row is checked.
class DT_API CListCtrlEx : public CListCtrl {
    DECLARE_DYNCREATE(CListCtrlEx)

public:
    // What the state image list holds.
    enum Picture { kUncheckedPicture, kCheckedPicture, kGroupPicture, kFilePicture = 4 };
    // Columns 0 and 1 hold the check box and the picture.
    static constexpr int kFirstTextColumn = 2;

    CListCtrlEx();

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, int checkListMode, bool contextMenu);

    int GetCheck(int item) const;
    void SetCheck(int item, int check);
    // What a click on the row's check box does.
    void ToggleRow(int item);

    // The number of checked rows. Whoever calls SetCheck keeps it.
    UINT GetSelectedItems() const { return m_checkedRows; }
    void IncrementSelectedItems() { ++m_checkedRows; }
    void DecrementSelectedItems() { m_checkedRows -= m_checkedRows > 0 ? 1 : 0; }

    BOOL AllChildrenSelected(const tagSQLFILELIST* group, int groupRow) const;
    BOOL ClickedInSecondCol(POINT point, CRect& textArea) const;
    void RepaintSelectedItems();
    // The text, or as much of its start as fits the column with "..." after it.
    static CString MakeShortString(CDC* dc, const CString& text, int columnWidth, int offset);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    using CListCtrl::Create;

    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnLButtonDown(UINT keys, CPoint point);
    void OnRButtonDown(UINT keys, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnSetImageList(WPARAM kind, LPARAM list);
    LRESULT OnSetTextColor(WPARAM, LPARAM color);
    LRESULT OnSetTextBkColor(WPARAM, LPARAM color);
    LRESULT OnSetBkColor(WPARAM, LPARAM color);
    void OnAutoDiscAdd();
    void OnAutoDiscProps();

    tagSQLFILELIST* NodeAt(int row) const;
    bool IsInGroupOf(int row, const tagSQLFILELIST& node) const;
    int FindGroupRow(const tagSQLFILELIST& file) const;
    void CheckRow(int row, bool check);
    int CheckBoxAt(CPoint point) const;

    CRect ItemRect(int row, UINT part) const;
    CRect TextArea(int row) const;
    void DrawBackground(HDC dc, int row, bool selected, bool focused) const;
    void DrawPictures(HDC dc, const LVITEM& item, bool selected) const;
    void DrawLabel(CDC& dc, int row) const;
    void DrawColumns(CDC& dc, int row, const tagSQLFILELIST& node) const;

    int m_checkListMode = 0;
    bool m_contextMenu = false;
    int m_clientWidth = 0;
    HCURSOR m_checkCursor;
    UINT m_checkedRows = 0;
    int m_stateImageWidth = 0;
    COLORREF m_textColor = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF m_textBackground = GetSysColor(COLOR_WINDOW);
    COLORREF m_background = GetSysColor(COLOR_WINDOW);

    DECLARE_MESSAGE_MAP()
};
