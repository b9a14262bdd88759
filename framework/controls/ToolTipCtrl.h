#pragma once

#include "framework/controls/Control.h"

// A tool tip window. A tool is a whole window (id 0) or a rectangle of one (any other id).
class FW_API CToolTipCtrl : public CControl {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);

    // A whole window's notifications go to its parent, a rectangle's to the window itself.
    BOOL AddTool(CWnd* window, LPCSTR text = LPSTR_TEXTCALLBACKA, LPCRECT rect = nullptr, UINT_PTR id = 0);
    BOOL AddTool(CWnd* window, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
    BOOL AddTool(const TTTOOLINFOA& tool) { return Send(TTM_ADDTOOLA, 0, &tool); }
    void DelTool(CWnd* window, UINT_PTR id = 0);
    int GetToolCount() const { return Send(TTM_GETTOOLCOUNT); }
    BOOL GetCurrentTool(TTTOOLINFOA* tool) const { return Send(TTM_GETCURRENTTOOLA, 0, tool); }
    void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
    void UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR id = 0);

    void Activate(BOOL activate) { Send(TTM_ACTIVATE, activate); }
    void RelayEvent(const MSG* message) { Send(TTM_RELAYEVENT, 0, message); }
    void Pop() { Send(TTM_POP); }
    void Update() { Send(TTM_UPDATE); }

    int GetDelayTime(DWORD which) const { return Send(TTM_GETDELAYTIME, which); }
    void SetDelayTime(DWORD which, int milliseconds) { Send(TTM_SETDELAYTIME, which, MAKELONG(milliseconds, 0)); }
    void SetDelayTime(UINT milliseconds) { SetDelayTime(TTDT_AUTOMATIC, static_cast<int>(milliseconds)); }
    int GetMaxTipWidth() const { return Send(TTM_GETMAXTIPWIDTH); }
    int SetMaxTipWidth(int width) { return Send(TTM_SETMAXTIPWIDTH, 0, width); }
    void GetMargin(LPRECT margin) const { Send(TTM_GETMARGIN, 0, margin); }
    void SetMargin(LPCRECT margin) { Send(TTM_SETMARGIN, 0, margin); }
    COLORREF GetTipBkColor() const { return Send<COLORREF>(TTM_GETTIPBKCOLOR); }
    void SetTipBkColor(COLORREF color) { Send(TTM_SETTIPBKCOLOR, color); }
    COLORREF GetTipTextColor() const { return Send<COLORREF>(TTM_GETTIPTEXTCOLOR); }
    void SetTipTextColor(COLORREF color) { Send(TTM_SETTIPTEXTCOLOR, color); }

    // The record by which the control knows a tool.
    static TTTOOLINFOA ToolInfo(CWnd* window, UINT_PTR id = 0);
};
