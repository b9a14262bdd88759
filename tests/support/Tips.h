#pragma once

// The tips of the module's dialogs, reached with the mouse as an operator reaches them.

#include <optional>

#include "DT/common/TipLink.h"
#include "host/Host.h"
#include "tests/support/Driver.h"

namespace tips {

// Rests the mouse on a control until the tip shows.
inline void Hover(ui::Window control, CTipLinkBase& tip) {
    const CRect rect = CWnd::FromHandle(control.Handle())->GetWindowRect();
    ::SetCursorPos(rect.left + 20, rect.top + 4);
    ui::WaitUntil([&] {
        ::mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
        return tip.IsWindowVisible();
    });
}

inline void ClickLink(CTipLinkBase& tip) {
    tip.GetLink()->SendMessage(BM_CLICK);
}

// The help topic that the link in the tip of a control opens; none when the tip has no link. It takes the first tip
// that the window shows.
inline std::optional<DWORD_PTR> LinkedTopic(ui::Window control, CTipLinkBase& tip) {
    Hover(control, tip);
    if (!tip.GetLink()->IsWindowVisible()) return std::nullopt;
    ClickLink(tip);
    const std::optional<host::HelpRequest> request = host::LastHelpRequest();
    return request ? std::optional(request->data) : std::nullopt;
}

}  // namespace tips
