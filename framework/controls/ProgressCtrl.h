#pragma once

#include "framework/controls/Control.h"

// A progress bar.
class FW_API CProgressCtrl : public CControl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(PROGRESS_CLASSA, "", style, rect, parent, id);
    }

    void SetRange(int lower, int upper) { Send(PBM_SETRANGE32, lower, upper); }
    int GetPos() const { return Send(PBM_GETPOS); }
    int SetPos(int position) { return Send(PBM_SETPOS, position); }
    int SetStep(int step) { return Send(PBM_SETSTEP, step); }
    int StepIt() { return Send(PBM_STEPIT); }
};
