#pragma once

// The map entries for the system's window messages. Each calls the CWnd handler of the same name, as the class hides
// it.

#include "framework/MessageMap.h"

// clang-format off
#define FW_ON_WM(message, ...) FW_ENTRY(message, 0, 0, 0, __VA_ARGS__; return true)
#define FW_ON_WM_RESULT(message, ...) FW_ENTRY(message, 0, 0, 0, return call.Returns(__VA_ARGS__))
#define FW_ON_WM_MOUSE(message, Handler) FW_ON_WM(message, self.Handler(call.wParam, CPoint{call.lParam}))
#define FW_ON_WM_KEY(message, Handler) FW_ON_WM(message, self.Handler(call.wParam, LOWORD(call.lParam), HIWORD(call.lParam)))
#define FW_ON_WM_SCROLL(message, Handler) \
    FW_ON_WM(message, self.Handler(LOWORD(call.wParam), HIWORD(call.wParam), FW_WINDOW(call.lParam)))
#define FW_WINDOW(parameter) CWnd::FromHandle(reinterpret_cast<HWND>(parameter))
#define FW_WITH_DC CDC dc{reinterpret_cast<HDC>(call.wParam)}

#define ON_WM_CREATE() FW_ON_WM_RESULT(WM_CREATE, self.OnCreate(call.LParamAs<CREATESTRUCT>()))
#define ON_WM_CLOSE() FW_ON_WM(WM_CLOSE, self.OnClose())
#define ON_WM_DESTROY() FW_ON_WM(WM_DESTROY, self.OnDestroy())
#define ON_WM_SIZE() FW_ON_WM(WM_SIZE, self.OnSize(call.wParam, LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_MOVE() FW_ON_WM(WM_MOVE, self.OnMove(CPoint{call.lParam}.x, CPoint{call.lParam}.y))
#define ON_WM_GETMINMAXINFO() FW_ON_WM(WM_GETMINMAXINFO, self.OnGetMinMaxInfo(call.LParamAs<MINMAXINFO>()))
#define ON_WM_SHOWWINDOW() FW_ON_WM(WM_SHOWWINDOW, self.OnShowWindow(call.wParam != 0, call.lParam))
#define ON_WM_ENABLE() FW_ON_WM(WM_ENABLE, self.OnEnable(call.wParam != 0))
#define ON_WM_ACTIVATE() \
    FW_ON_WM(WM_ACTIVATE, self.OnActivate(LOWORD(call.wParam), FW_WINDOW(call.lParam), HIWORD(call.wParam)))
#define ON_WM_SETFOCUS() FW_ON_WM(WM_SETFOCUS, self.OnSetFocus(FW_WINDOW(call.wParam)))
#define ON_WM_KILLFOCUS() FW_ON_WM(WM_KILLFOCUS, self.OnKillFocus(FW_WINDOW(call.wParam)))
#define ON_WM_TIMER() FW_ON_WM(WM_TIMER, self.OnTimer(call.wParam))
#define ON_WM_SYSCOLORCHANGE() FW_ON_WM(WM_SYSCOLORCHANGE, self.OnSysColorChange())
#define ON_WM_SYSCOMMAND() FW_ON_WM(WM_SYSCOMMAND, self.OnSysCommand(call.wParam, call.lParam))
#define ON_WM_GETDLGCODE() FW_ON_WM_RESULT(WM_GETDLGCODE, self.OnGetDlgCode())
#define ON_WM_HELPINFO() FW_ON_WM_RESULT(WM_HELP, self.OnHelpInfo(call.LParamAs<HELPINFO>()))
#define ON_WM_CONTEXTMENU() FW_ON_WM(WM_CONTEXTMENU, self.OnContextMenu(FW_WINDOW(call.wParam), CPoint{call.lParam}))
#define ON_WM_INITMENUPOPUP() \
    FW_ON_WM(WM_INITMENUPOPUP, self.OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), \
                                                    LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_MENUSELECT() \
    FW_ON_WM(WM_MENUSELECT, self.OnMenuSelect(LOWORD(call.wParam), HIWORD(call.wParam), reinterpret_cast<HMENU>(call.lParam)))

#define ON_WM_PAINT() FW_ON_WM(WM_PAINT, self.OnPaint())
#define ON_WM_ERASEBKGND() FW_ENTRY(WM_ERASEBKGND, 0, 0, 0, FW_WITH_DC; return call.Returns(self.OnEraseBkgnd(&dc)))
#define ON_WM_CTLCOLOR() \
    FW_ENTRY(WM_CTLCOLOR, 0, 0, 0, FW_WITH_DC; return call.Returns(self.OnCtlColor(&dc, FW_WINDOW(call.lParam), call.id)))
#define ON_WM_CTLCOLOR_REFLECT() \
    FW_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, FW_WITH_DC; return call.Returns(self.CtlColor(&dc, call.id)))
#define ON_WM_DRAWITEM() FW_ON_WM(WM_DRAWITEM, self.OnDrawItem(call.wParam, call.LParamAs<DRAWITEMSTRUCT>()))
#define ON_WM_MEASUREITEM() FW_ON_WM(WM_MEASUREITEM, self.OnMeasureItem(call.wParam, call.LParamAs<MEASUREITEMSTRUCT>()))

#define ON_WM_CHAR() FW_ON_WM_KEY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() FW_ON_WM_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() FW_ON_WM_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() FW_ON_WM_KEY(WM_SYSKEYDOWN, OnSysKeyDown)

#define ON_WM_MOUSEMOVE() FW_ON_WM_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() FW_ON_WM_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() FW_ON_WM_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() FW_ON_WM_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() FW_ON_WM_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() FW_ON_WM_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEWHEEL() \
    FW_ON_WM_RESULT(WM_MOUSEWHEEL, self.OnMouseWheel(LOWORD(call.wParam), GET_WHEEL_DELTA_WPARAM(call.wParam), CPoint{call.lParam}))
#define ON_WM_MOUSEACTIVATE() \
    FW_ON_WM_RESULT(WM_MOUSEACTIVATE, self.OnMouseActivate(FW_WINDOW(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_SETCURSOR() \
    FW_ON_WM_RESULT(WM_SETCURSOR, self.OnSetCursor(FW_WINDOW(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_CAPTURECHANGED() FW_ON_WM(WM_CAPTURECHANGED, self.OnCaptureChanged(FW_WINDOW(call.lParam)))
#define ON_WM_HSCROLL() FW_ON_WM_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() FW_ON_WM_SCROLL(WM_VSCROLL, OnVScroll)
// clang-format on
