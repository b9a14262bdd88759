#include "DT/platform/ColList.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "framework/Dpi.h"
#include "host/site/Faults.h"

namespace {

constexpr int kDefaultColumnWidth = 100;
constexpr int kCellPadding = 3;
constexpr int kRowPadding = 2;
constexpr UINT kHeaderId = 1;
constexpr UINT kListId = 2;

struct Column {
    int width = kDefaultColumnWidth;
    bool hidden = false;

    int ShownWidth() const { return hidden ? 0 : width; }
};

struct Row {
    std::vector<CString> cells;
    LPARAM data = 0;
    int image = -1;
    bool selected = false;  // valid only while the rows are being sorted
};

// A list box starts with its caret on the first row and nothing selected, and its first arrow would move the caret
// on past that row. Here the first arrow selects the row under the caret, as a list view's does, so that the keyboard
// can choose the first row too.
class RowListBox : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const bool arrow = message == WM_KEYDOWN && (wParam == VK_DOWN || wParam == VK_UP);
        if (arrow && SelectCaretRowWhenNoneIs()) return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    bool SelectCaretRowWhenNoneIs() {
        if (SendMessage(LB_GETCOUNT) <= 0) return false;
        const bool multiple = (GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
        const bool anySelected = multiple ? SendMessage(LB_GETSELCOUNT) > 0 : SendMessage(LB_GETCURSEL) != LB_ERR;
        if (anySelected) return false;
        const auto caret = static_cast<int>(std::max<LRESULT>(SendMessage(LB_GETCARETINDEX), 0));
        if (multiple) {
            SendMessage(LB_SETSEL, TRUE, caret);
            SendMessage(LB_SETANCHORINDEX, caret);
        } else {
            SendMessage(LB_SETCURSEL, caret);
        }
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(m_hWnd));
        return true;
    }
};

}  // namespace

// The list box holds an empty item for each row and keeps the selection; the texts are here.
struct CColList::State {
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD flags = 0;
    int sortColumn = 0;
    HIMAGELIST images = nullptr;
    HWND header = nullptr;
    HWND list = nullptr;
    RowListBox listKeys;  // the list box, subclassed

    bool HasRow(int row) const { return row >= 0 && row < std::ssize(rows); }
    bool HasColumn(int column) const { return column >= 0 && column < std::ssize(columns); }
    bool MultiSelect() const { return (flags & CLS_MULTISELECT) != 0; }
    void Repaint() const { ::InvalidateRect(list, nullptr, TRUE); }
    void RepaintRow(int row) const;

    bool Precedes(const Row& left, const Row& right) const {
        return lstrcmpiA(left.cells[sortColumn], right.cells[sortColumn]) < 0;
    }

    int Insert(int index, Row row) {
        row.cells.resize(columns.size());
        rows.insert(rows.begin() + index, std::move(row));
        if (::SendMessageA(list, LB_INSERTSTRING, index, 0) >= 0) return index;
        rows.erase(rows.begin() + index);
        return -1;
    }

    template <class Matches>
    int FindAfter(int start, Matches matches) const {
        for (int row = std::max(start + 1, 0); row < std::ssize(rows); ++row) {
            if (matches(row)) return row;
        }
        return -1;
    }

    bool CreateChildren(HWND parent);
    void SetFont(HFONT font) const;
    void Arrange(HWND parent) const;
    void UpdateHeader(int column) const;
    void DrawRow(const DRAWITEMSTRUCT& item) const;
    LRESULT OnHeaderNotify(const NMHEADERA& notice);
};

bool CColList::State::CreateChildren(HWND parent) {
    const auto child = [parent](const char* windowClass, DWORD style, UINT id) {
        return CreateWindowExA(0, windowClass, "", WS_CHILD | style, 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(id),
                               nullptr, nullptr);
    };
    header = child(WC_HEADERA, HDS_HORZ | HDS_FULLDRAG | (flags & CLS_HEADER ? WS_VISIBLE : 0), kHeaderId);
    list = child(WC_LISTBOXA,
                 WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY |
                     (MultiSelect() ? LBS_EXTENDEDSEL : 0),
                 kListId);
    if (!header || !list) return false;
    listKeys.SubclassWindow(list);

    for (int column = 0; column < std::ssize(columns); ++column) {
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = columns[column].width;
        ::SendMessageA(header, HDM_INSERTITEMA, column, reinterpret_cast<LPARAM>(&item));
    }
    return true;
}

void CColList::State::SetFont(HFONT font) const {
    for (const HWND child : {header, list}) ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    TEXTMETRICA metrics{};
    const HDC dc = ::GetDC(list);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, oldFont);
    ::ReleaseDC(list, dc);

    const int imageHeight = flags & CLS_IMAGES ? GetSystemMetrics(SM_CYSMICON) : 0;
    ::SendMessageA(list, LB_SETITEMHEIGHT, 0,
                   std::max<int>(metrics.tmHeight, imageHeight) + ScaleForDpi(kRowPadding, list));
}

void CColList::State::Arrange(HWND parent) const {
    RECT rest{};
    ::GetClientRect(parent, &rest);
    if (flags & CLS_HEADER) {
        WINDOWPOS place{};
        HDLAYOUT layout{&rest, &place};
        ::SendMessageA(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
        ::MoveWindow(header, place.x, place.y, place.cx, place.cy, TRUE);
    }
    ::MoveWindow(list, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top, TRUE);
}

void CColList::State::UpdateHeader(int column) const {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = columns[column].ShownWidth();
    ::SendMessageA(header, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
    Repaint();
}

// A list of many rows is filled cell by cell; rows out of sight cost nothing until they are scrolled to.
void CColList::State::RepaintRow(int row) const {
    RECT place{};
    RECT client{};
    ::GetClientRect(list, &client);
    if (::SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place)) != LB_ERR &&
        ::IntersectRect(&place, &place, &client)) {
        ::InvalidateRect(list, &place, TRUE);
    }
}

void CColList::State::DrawRow(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (const int index = static_cast<int>(item.itemID); HasRow(index)) {
        const int savedState = SaveDC(item.hDC);
        const int plainColor = item.itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : plainColor));
        SetBkMode(item.hDC, TRANSPARENT);

        const Row& row = rows[index];
        int left = item.rcItem.left;
        const int dpi = DpiOf(item.hwndItem);
        const int padding = ScaleForDpi(kCellPadding, dpi);
        for (size_t column = 0; column < columns.size(); left += columns[column++].ShownWidth()) {
            RECT cell{left + padding, item.rcItem.top, left + columns[column].ShownWidth(), item.rcItem.bottom};
            if (column == 0 && images && row.image >= 0) {
                // The row is as tall as the text where that is taller than the image: the image sits in its middle.
                int imageWidth = 0;
                int imageHeight = 0;
                ImageList_GetIconSize(images, &imageWidth, &imageHeight);
                const int imageTop = cell.top + (cell.bottom - cell.top - imageHeight) / 2;
                ImageList_Draw(images, row.image, item.hDC, cell.left, imageTop, ILD_TRANSPARENT);
                cell.left += imageWidth + padding;
            }
            if (cell.left >= cell.right) continue;
            DrawTextA(item.hDC, row.cells[column], -1, &cell,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        RestoreDC(item.hDC, savedState);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

LRESULT CColList::State::OnHeaderNotify(const NMHEADERA& notice) {
    switch (notice.hdr.code) {
        case HDN_BEGINTRACKA:
        case HDN_BEGINTRACKW: return !(flags & CLS_SIZECOLUMNS) || columns.at(notice.iItem).hidden;
        case HDN_ITEMCHANGEDA:
        case HDN_ITEMCHANGEDW:
            if (notice.pitem && (notice.pitem->mask & HDI_WIDTH)) columns.at(notice.iItem).width = notice.pitem->cxy;
            Repaint();
            return 0;
        default: return 0;
    }
}

CColList::CColList() : m_state(std::make_unique<State>()) {}

CColList::~CColList() {
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CColList::Create(int columns, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD flags) {
    if (host::faults::Hit("CColList::Create") || columns < 1 || !parent) return FALSE;
    m_state = std::make_unique<State>();
    m_state->columns.resize(columns);
    m_state->flags = flags;

    const DWORD exStyle = WS_EX_CONTROLPARENT | (flags & CLS_BORDER ? WS_EX_CLIENTEDGE : 0);
    if (!CreateEx(exStyle, AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW)), "", style | WS_CHILD, rect, parent,
                  id)) {
        return FALSE;
    }
    if (!m_state->CreateChildren(m_hWnd)) {
        DestroyWindow();
        return FALSE;
    }
    // A dialog has no font yet while it handles WM_CREATE; ReplacePlaceholder brings it.
    const auto font = reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT));
    m_state->SetFont(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    m_state->Arrange(m_hWnd);
    return TRUE;
}

void CColList::ReplacePlaceholder(UINT placeholderId) {
    const HWND parent = ::GetParent(m_hWnd);
    const HWND placeholder = ::GetDlgItem(parent, static_cast<int>(placeholderId));
    RECT rect{};
    if (!::GetWindowRect(placeholder, &rect)) return;

    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    ::ShowWindow(placeholder, SW_HIDE);
    if (const LRESULT font = ::SendMessageA(placeholder, WM_GETFONT, 0, 0)) SendMessage(WM_SETFONT, font);
    ::SetWindowPos(m_hWnd, placeholder, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOACTIVATE);
}

void CColList::SetColHeaderText(int column, const char* text) {
    std::string writable = text;
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING;
    item.pszText = writable.data();
    ::SendMessageA(m_state->header, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
}

void CColList::SetColWidth(int column, int width) {
    if (!m_state->HasColumn(column)) return;
    m_state->columns[column].width = width;
    m_state->UpdateHeader(column);
}

int CColList::GetColWidth(int column) const {
    return m_state->HasColumn(column) ? m_state->columns[column].ShownWidth() : 0;
}

void CColList::SetHdrStyle(int column, int style) {
    // The library knows one header style, by its own number, which callers pass as they were built with it; any other
    // shows the column.
    constexpr int kDataOnly = 4;
    if (!m_state->HasColumn(column)) return;
    m_state->columns[column].hidden = style == kDataOnly;
    m_state->UpdateHeader(column);
}

void CColList::SetImageList(HIMAGELIST images) {
    m_state->images = images;
    m_state->Repaint();
}

void CColList::SetSortColumn(int column) {
    if (m_state->HasColumn(column)) m_state->sortColumn = column;
}

void CColList::Resort() {
    std::vector<Row>& rows = m_state->rows;
    for (const int row : GetSelectedRows()) rows[row].selected = true;
    std::ranges::stable_sort(rows,
                             [this](const Row& left, const Row& right) { return m_state->Precedes(left, right); });

    SetCurSel(-1);
    for (int row = 0; row < GetCount(); ++row) {
        if (std::exchange(rows[row].selected, false)) SetSel(row, true);
    }
    m_state->Repaint();
}

int CColList::InsertRow(int row) {
    return m_state->Insert(m_state->HasRow(row) ? row : GetCount(), {});
}

int CColList::AddString(const char* rowText) {
    Row row;
    row.cells = SplitText(rowText, '\t');
    row.cells.resize(m_state->columns.size());

    const auto follows = [&](int other) { return m_state->Precedes(row, m_state->rows[other]); };
    const int next = m_state->flags & CLS_SORT ? m_state->FindAfter(-1, follows) : -1;
    return m_state->Insert(next >= 0 ? next : GetCount(), std::move(row));
}

void CColList::DeleteRow(int row) {
    if (!m_state->HasRow(row)) return;
    m_state->rows.erase(m_state->rows.begin() + row);
    ::SendMessageA(m_state->list, LB_DELETESTRING, row, 0);
}

void CColList::ResetContent() {
    m_state->rows.clear();
    ::SendMessageA(m_state->list, LB_RESETCONTENT, 0, 0);
}

int CColList::GetCount() const {
    return std::ssize(m_state->rows);
}

void CColList::SetData(int row, int column, const char* text) {
    if (!m_state->HasRow(row) || !m_state->HasColumn(column)) return;
    m_state->rows[row].cells[column] = text;
    m_state->RepaintRow(row);
}

BOOL CColList::GetData(int row, int column, CString& text) const {
    const bool exists = m_state->HasRow(row) && m_state->HasColumn(column);
    text = exists ? m_state->rows[row].cells[column] : CString();
    return exists;
}

CString CColList::GetData(int row, int column) const {
    CString text;
    GetData(row, column, text);
    return text;
}

BOOL CColList::GetRowText(int row, CString& text) const {
    if (!GetData(row, 0, text)) return FALSE;
    for (const CString& cell : std::span(m_state->rows[row].cells).subspan(1)) text += "\t" + cell;
    return TRUE;
}

void CColList::SetRowImage(int row, int image) {
    if (!m_state->HasRow(row)) return;
    m_state->rows[row].image = image;
    m_state->RepaintRow(row);
}

void CColList::SetItemData(int row, LPARAM data) {
    if (m_state->HasRow(row)) m_state->rows[row].data = data;
}

LPARAM CColList::GetItemData(int row) const {
    return m_state->HasRow(row) ? m_state->rows[row].data : 0;
}

int CColList::FindString(int start, const char* text) const {
    return m_state->FindAfter(start, [&](int row) {
        CString rowText;
        GetRowText(row, rowText);
        return std::string_view(rowText.GetString()).starts_with(text);
    });
}

int CColList::FindStringExact(int start, const char* text) const {
    return m_state->FindAfter(start, [&](int row) { return lstrcmpiA(m_state->rows[row].cells[0], text) == 0; });
}

int CColList::GetCurSel() const {
    const std::vector<int> selected = GetSelectedRows();
    return selected.empty() ? -1 : selected.front();
}

void CColList::SetCurSel(int row) {
    if (m_state->MultiSelect()) {
        ::SendMessageA(m_state->list, LB_SETSEL, FALSE, -1);
        SetSel(row, true);
    } else {
        ::SendMessageA(m_state->list, LB_SETCURSEL, m_state->HasRow(row) ? row : -1, 0);
    }
}

void CColList::SetSel(int row, bool selected) {
    if (!m_state->HasRow(row)) return;
    if (m_state->MultiSelect()) {
        ::SendMessageA(m_state->list, LB_SETSEL, selected, row);
    } else if (selected || GetCurSel() == row) {
        SetCurSel(selected ? row : -1);
    }
}

std::vector<int> CColList::GetSelectedRows() const {
    std::vector<int> selected;
    for (int row = 0; row < GetCount(); ++row) {
        if (::SendMessageA(m_state->list, LB_GETSEL, row, 0) > 0) selected.push_back(row);
    }
    return selected;
}

HWND CColList::GetListBox() const {
    return m_state->list;
}

LRESULT CColList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: m_state->Arrange(m_hWnd); return 0;
        case WM_SETFOCUS: ::SetFocus(m_state->list); return 0;
        case WM_ENABLE: ::EnableWindow(m_state->list, static_cast<BOOL>(wParam)); return 0;
        case WM_SETFONT:
            m_state->SetFont(reinterpret_cast<HFONT>(wParam));
            m_state->Arrange(m_hWnd);
            return 0;
        case WM_DRAWITEM: m_state->DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_NOTIFY:
            return wParam == kHeaderId ? m_state->OnHeaderNotify(*reinterpret_cast<const NMHEADERA*>(lParam)) : 0;
        case WM_COMMAND:
            if (LOWORD(wParam) != kListId || !(m_state->flags & CLS_NOTIFY)) return 0;
            return ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), HIWORD(wParam)),
                                  reinterpret_cast<LPARAM>(m_hWnd));
        default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
