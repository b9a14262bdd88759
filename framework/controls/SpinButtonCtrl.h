#pragma once

#include "framework/controls/Control.h"

// The pair of arrows beside a number field, its buddy.
class FW_API CSpinButtonCtrl : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(UPDOWN_CLASSA, "", style, rect, parent, id);
    }

    void SetRange(int lower, int upper) { Send(UDM_SETRANGE32, lower, upper); }
    int GetPos() const { return Send(UDM_GETPOS32); }
    int SetPos(int position) { return Send(UDM_SETPOS32, 0, position); }
    void SetBuddy(const CWnd* buddy) { Send(UDM_SETBUDDY, buddy != nullptr ? buddy->m_hWnd : nullptr); }
};
