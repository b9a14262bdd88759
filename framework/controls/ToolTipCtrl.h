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
    BOOL GetCurrentTool(TTTOOLINFOA* tool) const { return Send(TTM_GETCURRENTTOOLA, 0, tool); }

    void RelayEvent(const MSG* message) { Send(TTM_RELAYEVENT, 0, message); }
    void Update() { Send(TTM_UPDATE); }

    void SetDelayTime(DWORD which, int milliseconds) { Send(TTM_SETDELAYTIME, which, MAKELONG(milliseconds, 0)); }
    void SetDelayTime(UINT milliseconds) { SetDelayTime(TTDT_AUTOMATIC, static_cast<int>(milliseconds)); }
    int SetMaxTipWidth(int width) { return Send(TTM_SETMAXTIPWIDTH, 0, width); }
    void GetMargin(LPRECT margin) const { Send(TTM_GETMARGIN, 0, margin); }
    void SetMargin(LPCRECT margin) { Send(TTM_SETMARGIN, 0, margin); }

    // The record by which the control knows a tool.
    static TTTOOLINFOA ToolInfo(CWnd* window, UINT_PTR id = 0);
};
