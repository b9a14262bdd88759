#include "framework/controls/ToolTipCtrl.h"

#include "framework/Resources.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    return CWnd::CreateEx(0, TOOLTIPS_CLASSA, "", WS_POPUP | style, RECT{}, parent, 0);
}

TTTOOLINFOA CToolTipCtrl::ToolInfo(CWnd* window, UINT_PTR id) {
    TTTOOLINFOA tool{};
    // The full size is refused by version 5 of the common controls.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    if (id == 0) {
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = ::GetParent(window->m_hWnd);
        tool.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
    } else {
        tool.hwnd = window->m_hWnd;
        tool.uId = id;
    }
    return tool;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCSTR text, LPCRECT rect, UINT_PTR id) {
    if (window == nullptr) return FALSE;
    TTTOOLINFOA tool = ToolInfo(window, id);
    tool.lpszText = const_cast<LPSTR>(text);
    if (rect != nullptr) tool.rect = *rect;
    return AddTool(tool);
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR id) {
    const CString text = LoadText(textId);
    return AddTool(window, static_cast<LPCSTR>(text), rect, id);
}
