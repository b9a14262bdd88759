#pragma once

#include "framework/controls/SpinButtonCtrl.h"

// The highest session or media sequence, and the highest stream, that a panel takes.
inline constexpr int kMaxSession = 4000;
inline constexpr int kMaxStream = 255;

// Lets a spin run from 1 to `highest`. As in a list, the down arrow leads to the next higher number.
inline void SetCountingRange(CSpinButtonCtrl& spin, int highest) {
    spin.SetRange(highest, 1);
}
