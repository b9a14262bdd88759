// The explorer from the keyboard: its panes in turn, the row of controls above them and the mnemonics of that row.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "DT/explorer/Explitter.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/ModeCombo.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/panels/ExplorerPanel.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/RestoreDialogs.h"
#include "DT/platform/RotationPages.h"

namespace {

bool Holds(HWND window, HWND focus) {
    return window && focus && (window == focus || ::IsChild(window, focus));
}

bool CanTakeFocus(HWND window) {
    return window && ::IsWindowVisible(window) && ::IsWindowEnabled(window);
}

bool HasRoom(HWND window) {
    CRect room;
    return window && ::GetClientRect(window, &room) && !room.IsRectEmpty();
}

// Whether the window has room and shows as far up as the container, whatever the container's own state.
bool ShowsWithin(HWND window, HWND container) {
    if (!HasRoom(window)) return false;
    for (HWND at = window; at && at != container; at = ::GetParent(at)) {
        if ((::GetWindowLong(at, GWL_STYLE) & WS_VISIBLE) == 0) return false;
    }
    return true;
}

std::string ClassOf(HWND window) {
    char name[32] = "";
    ::GetClassName(window, name, sizeof name);
    return name;
}

// The character after the single & of a label or a button, in lower case; 0 when it has none. The text of an edit or
// a list is the operator's or the site's, where an & underlines nothing.
char MnemonicOf(HWND control) {
    const std::string kind = ClassOf(control);
    if (kind != WC_STATIC && kind != WC_BUTTON) return 0;
    char text[256] = "";
    ::GetWindowText(control, text, sizeof text);
    for (const char* at = text; (at = std::strchr(at, '&')) != nullptr; at += 2) {
        if (at[1] == '\0') return 0;
        if (at[1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(at[1])));
    }
    return 0;
}

// What a label's mnemonic leads to: the next control after it that can take the focus and is no label itself.
HWND ControlAfterLabel(HWND label) {
    for (HWND next = ::GetWindow(label, GW_HWNDNEXT); next; next = ::GetWindow(next, GW_HWNDNEXT)) {
        if (ClassOf(next) == WC_STATIC) continue;
        return CanTakeFocus(next) ? next : nullptr;
    }
    return nullptr;
}

}  // namespace

// The panes in the order in which F6 visits them. A pane that shows nothing able to take the focus is left out, and so
// is one that the bars squeeze to a frame without room inside.
std::vector<HWND> CDTExplorer::KeyboardPanes() const {
    std::vector<HWND> panes;
    if (!RowControls().empty()) panes.push_back(nullptr);  // the row, which is no window of its own
    for (const CWnd* area :
         {static_cast<const CWnd*>(m_queryPane.get()), static_cast<const CWnd*>(m_rotationPane.get())}) {
        if (area && CanTakeFocus(area->m_hWnd)) panes.push_back(area->m_hWnd);
    }
    if (m_splitter && m_splitter->IsWindowVisible()) {
        const CWnd* const tree = m_treePane ? m_treePane->GetShownWnd() : nullptr;  // not the one it covers
        const CWnd* const page = m_infoPane ? m_infoPane->GetPropertyPane() : nullptr;
        for (const CWnd* pane : {tree, static_cast<const CWnd*>(GetListPane()), page}) {
            if (pane && CanTakeFocus(pane->m_hWnd) && HasRoom(pane->m_hWnd)) panes.push_back(pane->m_hWnd);
        }
    }
    return panes;
}

// The mode combo first, then the controls of the panel that shows, in their tab order.
std::vector<HWND> CDTExplorer::RowControls() const {
    std::vector<HWND> controls;
    if (m_modeCombo && CanTakeFocus(m_modeCombo->m_hWnd)) controls.push_back(m_modeCombo->m_hWnd);
    for (const auto& panel : m_panels) {
        if (!panel->IsWindowVisible()) continue;
        const HWND first = ::GetNextDlgTabItem(panel->m_hWnd, nullptr, FALSE);
        for (HWND at = first; CanTakeFocus(at) && std::ranges::find(controls, at) == controls.end();) {
            if (::GetWindowLong(at, GWL_STYLE) & WS_TABSTOP) controls.push_back(at);
            at = ::GetNextDlgTabItem(panel->m_hWnd, at, FALSE);
        }
    }
    return controls;
}

void CDTExplorer::OnSetFocus(CWnd*) {
    TakeFocus();
}

void CDTExplorer::TakeFocus() {
    const HWND control = EntryControl();
    const HWND target = control ? control : m_hWnd;  // so that no key goes to the tab that was left
    if (target != ::GetFocus()) ::SetFocus(target);
}

HWND CDTExplorer::EntryControl() const {
    // The query and rotation panes stand beside the explitters and show while their mode is in force.
    for (const CWnd* area :
         {static_cast<const CWnd*>(m_queryPane.get()), static_cast<const CWnd*>(m_rotationPane.get())}) {
        if (area && area->m_hWnd && (area->GetStyle() & WS_VISIBLE)) return area->m_hWnd;
    }
    const CWnd* const tree = m_treePane ? m_treePane->GetShownWnd() : nullptr;
    if (tree && tree->IsWindowEnabled() && ShowsWithin(tree->m_hWnd, m_hWnd)) return tree->m_hWnd;
    // A disabled tree waits for a choice in the row, such as unticking the original location of a restore; a tree
    // that a narrow explorer leaves no room takes no key that the operator could see the effect of.
    const std::vector<HWND> row = RowControls();
    if (!row.empty()) return row.front();
    const CWnd* const list = GetListPane();
    if (list && list->IsWindowEnabled() && ShowsWithin(list->m_hWnd, m_hWnd)) return list->m_hWnd;
    // A view of the properties alone leaves the page as the one pane in sight.
    const CWnd* const page = m_infoPane ? m_infoPane->GetPropertyPane() : nullptr;
    return page && page->IsWindowEnabled() && ShowsWithin(page->m_hWnd, m_hWnd) ? page->m_hWnd : nullptr;
}

bool CDTExplorer::TreeHasRoom() const {
    const CWnd* const tree = m_treePane ? m_treePane->GetShownWnd() : nullptr;
    return tree && HasRoom(tree->m_hWnd);
}

bool CDTExplorer::IsInRow(HWND window) const {
    if (m_modeCombo && Holds(m_modeCombo->m_hWnd, window)) return true;
    return std::ranges::any_of(m_panels, [&](const auto& panel) { return Holds(panel->m_hWnd, window); });
}

bool CDTExplorer::CyclePane(bool backwards) {
    const std::vector<HWND> panes = KeyboardPanes();
    if (panes.empty()) return false;
    const HWND focus = ::GetFocus();
    const auto current =
        std::ranges::find_if(panes, [&](HWND pane) { return pane == nullptr ? IsInRow(focus) : Holds(pane, focus); });
    const int count = static_cast<int>(panes.size());
    int next = backwards ? count - 1 : 0;
    if (current != panes.end())
        next = (static_cast<int>(current - panes.begin()) + (backwards ? count - 1 : 1)) % count;
    if (panes[next] == nullptr) {
        ::SetFocus(RowControls().front());
    } else {
        ::SetFocus(panes[next]);
    }
    return true;
}

// Tab within the row goes from the mode combo on into the panel and from its last control back to the combo, which
// the panel's own navigation, blind to the combo, would not do.
bool CDTExplorer::MoveInRow(bool backwards) {
    const HWND focus = ::GetFocus();
    if (!IsInRow(focus)) return false;
    const std::vector<HWND> controls = RowControls();
    const auto current = std::ranges::find_if(controls, [&](HWND control) { return Holds(control, focus); });
    if (controls.empty() || current == controls.end()) return false;
    const int count = static_cast<int>(controls.size());
    const int next = (static_cast<int>(current - controls.begin()) + (backwards ? count - 1 : 1)) % count;
    ::SetFocus(controls[next]);
    if (ClassOf(controls[next]) == WC_EDIT) ::SendMessage(controls[next], EM_SETSEL, 0, -1);
    return true;
}

// As a dialog does it: a label's mnemonic moves the focus to its field, a button's presses the button.
bool CDTExplorer::FollowMnemonic(char key) {
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    for (const auto& panel : m_panels) {
        if (!panel->IsWindowVisible()) continue;
        for (HWND control = ::GetWindow(panel->m_hWnd, GW_CHILD); control;
             control = ::GetWindow(control, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(control) || MnemonicOf(control) != wanted) continue;
            if (ClassOf(control) == WC_STATIC) {
                const HWND field = ControlAfterLabel(control);
                if (!field) continue;
                ::SetFocus(field);
                if (ClassOf(field) == WC_EDIT) ::SendMessage(field, EM_SETSEL, 0, -1);
                return true;
            }
            if (!::IsWindowEnabled(control)) continue;
            ::SetFocus(control);
            const LONG kind = ::GetWindowLong(control, GWL_STYLE) & BS_TYPEMASK;
            if (kind != BS_GROUPBOX) ::SendMessage(control, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}
