#pragma once

#include "framework/ScopeExit.h"
#include "framework/controls/Button.h"
#include "framework/controls/Static.h"

// A control that tells no text while it is disabled or hidden. The rules of the schedule page share one place, and
// this keeps the mnemonics of the others from answering.
template <class Control>
class MuteWhenUnavailable : public Control {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // A control may ask itself for its text in order to paint it.
        if (message == WM_GETTEXT && m_depth == 0 && !(this->IsWindowEnabled() && this->IsWindowVisible())) {
            if (wParam != 0) *reinterpret_cast<char*>(lParam) = '\0';
            return 0;
        }
        ++m_depth;
        const ScopeExit leave{[this] { --m_depth; }};
        return Control::WindowProc(message, wParam, lParam);
    }

private:
    int m_depth = 0;
};

using CSchStatic = MuteWhenUnavailable<CStatic>;
using CSchButton = MuteWhenUnavailable<CButton>;
