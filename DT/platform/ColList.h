#pragma once

#include <memory>
#include <vector>

#include "DT/platform/Api.h"
#include "framework/String.h"
#include "framework/Wnd.h"

// List flags of CColList::Create. Other bits are accepted and have no effect.
constexpr DWORD CLS_HEADER = 0x1;
constexpr DWORD CLS_BORDER = 0x2;
constexpr DWORD CLS_SIZECOLUMNS = 0x4;
constexpr DWORD CLS_SORT = 0x8;
constexpr DWORD CLS_NOTIFY = 0x10;
constexpr DWORD CLS_MULTISELECT = 0x80;
constexpr DWORD CLS_IMAGES = 0x400;
constexpr DWORD CLS_STANDARD = CLS_HEADER | CLS_BORDER | CLS_SIZECOLUMNS | CLS_NOTIFY;

// Header style of a column that only carries data: it is never shown and cannot be dragged open. The list has no other.
constexpr int CLHS_HIDDEN = 4;

// A list box with columns and a header. With CLS_NOTIFY the parent receives the list box's notifications
// (LBN_SELCHANGE, LBN_DBLCLK, LBN_SETFOCUS) as WM_COMMAND under the id of this control.
// Rows and columns that do not exist are ignored and read as empty.
class HOST_API CColList : public CWnd {
public:
    CColList();
    ~CColList() override;

    BOOL Create(int columns, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD flags);

    // Takes the rectangle and the tab position of a dialog's placeholder control, and hides that.
    void ReplacePlaceholder(UINT placeholderId);

    void SetColHeaderText(int column, const char* text);
    void SetColWidth(int column, int width);
    int GetColWidth(int column) const;
    void SetHdrStyle(int column, int style);
    void SetImageList(HIMAGELIST images);  // borrowed

    // With CLS_SORT, AddString keeps the rows in the order of this column; Resort restores it after SetData.
    void SetSortColumn(int column);
    void Resort();

    // Both return the index of the new row, or -1. InsertRow(-1) appends; AddString takes tab-separated columns.
    int InsertRow(int row);
    int AddString(const char* rowText);
    void DeleteRow(int row);
    void ResetContent();
    int GetCount() const;

    void SetData(int row, int column, const char* text);
    BOOL GetData(int row, int column, CString& text) const;
    CString GetData(int row, int column) const;
    BOOL GetRowText(int row, CString& text) const;
    void SetRowImage(int row, int image);
    void SetItemData(int row, LPARAM data);
    LPARAM GetItemData(int row) const;

    // The next row after `start` (-1: from the top) whose row text begins with the text, or -1.
    int FindString(int start, const char* text) const;
    // The next row after `start` whose first column is the text, whatever its case, or -1.
    int FindStringExact(int start, const char* text) const;

    // Like a list box, these notify nobody. SetCurSel(-1) clears the selection.
    int GetCurSel() const;
    void SetCurSel(int row);
    void SetSel(int row, bool selected);
    std::vector<int> GetSelectedRows() const;

    HWND GetListBox() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
