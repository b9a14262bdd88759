// Reading and operating controls. Modal windows are answered in Expectations.cpp.
#include "tests/support/Driver.h"

#include <algorithm>
#include <stdexcept>

#include "framework/App.h"
#include "framework/ScopeExit.h"

namespace ui {
namespace {

// Ends a test's step with an exception that names the cause, such as "there is no such control:
// 1005". The subject may be of any type that can be streamed into a testing::Message.
[[noreturn]] void Refuse(const char* what, const auto& subject) {
    throw std::runtime_error{(testing::Message() << what << ": " << subject).GetString()};
}

// The messages by which a combo box, a list box or a tab control tells and changes its selection.
struct Chooser {
    UINT count, getSelection, setSelection, getText;
};

// Goes by the exact class name, so a control registered under a class name of its own is refused,
// even if it behaves like a list box.
Chooser ChooserOf(const Window& control) {
    const std::string name = control.ClassName();
    if (name == WC_COMBOBOX) return {CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT};
    if (name == WC_LISTBOX) return {LB_GETCOUNT, LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXT};
    // TCM_SETCURFOCUS, unlike TCM_SETCURSEL, makes a tab control without the button style tell its
    // parent of the change. Select relies on this and sends no notification for tabs.
    if (name == WC_TABCONTROL) return {TCM_GETITEMCOUNT, TCM_GETCURSEL, TCM_SETCURFOCUS, TCM_GETITEM};
    Refuse("nothing can be chosen in a control of this class", name);
}

constexpr int kTextSize = 4096;

constexpr LPARAM kPressed = 1;
// The repeat count of 1, with bit 30 for a key that was down before and bit 31 for its release.
constexpr LPARAM kReleased = static_cast<LPARAM>(0xC0000001);
constexpr LPARAM kAltHeld = 1 << 29;

// Changes only the key table of this thread, which GetKeyState reads, and leaves the other keys as
// they were. The key messages have to be sent separately.
void HoldAlt(bool held) {
    BYTE keys[256]{};
    ::GetKeyboardState(keys);
    keys[VK_MENU] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// To the window that has the focus, or to the active one when none has it, as the keyboard sends a key.
void SendKey(UINT message, UINT virtualKey, LPARAM context) {
    const HWND focus = ::GetFocus();
    ::PostMessage(focus != nullptr ? focus : ::GetActiveWindow(), message, virtualKey, context);
    Pump();
}

}  // namespace

std::vector<Window> Window::Descendants() const {
    std::vector<Window> found;
    const auto add = [](HWND child, LPARAM list) CALLBACK {
        reinterpret_cast<std::vector<Window>*>(list)->emplace_back(child);
        return TRUE;
    };
    // Without this check a null handle would make EnumChildWindows list the top-level windows
    // instead of nothing.
    if (m_handle != nullptr) ::EnumChildWindows(m_handle, add, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Prefers a visible control, because several pages of a sheet may use the same id. A visible
// direct child wins, then the first visible descendant, then the first hidden match; null means
// that no control has the id.
HWND Window::Search(int id) const {
    HWND best = ::GetDlgItem(m_handle, id);
    if (best != nullptr && Window{best}.IsVisible()) return best;
    for (const Window& child : Descendants()) {
        if (::GetDlgCtrlID(child.m_handle) != id) continue;
        if (child.IsVisible()) return child.m_handle;
        if (best == nullptr) best = child.m_handle;
    }
    return best;
}

Window Window::Item(int id) const {
    HWND item = Search(id);
    if (item == nullptr) Refuse("there is no such control", id);
    return item;
}

// Operating a control goes through here and reading one through Item, so a test can inspect a
// hidden or disabled control but gets an exception when it tries to use it.
Window Window::Usable(int id) const {
    const Window item = Item(id);
    if (!item.IsVisible()) Refuse("the control is hidden", id);
    if (!::IsWindowEnabled(item.m_handle)) Refuse("the control is disabled", id);
    return item;
}

std::string Window::ClassName() const {
    char name[64] = "";
    ::GetClassName(m_handle, name, sizeof name);
    return name;
}

std::string Window::Text() const {
    return CWnd::FromHandle(m_handle)->GetWindowText().Str();
}

bool Window::IsChecked(int id) const {
    // The indeterminate state of a three-state box counts as not checked.
    return Item(id).Send(BM_GETCHECK) == BST_CHECKED;
}

bool Window::IsEnabled(int id) const {
    return ::IsWindowEnabled(Item(id).m_handle);
}

bool Window::IsVisible() const {
    const LONG style = ::GetWindowLong(m_handle, GWL_STYLE);
    // Follows the chain of child windows up to the first window that is not a child, and takes
    // that one as visible whatever its style. So the controls of a top-level window that has not
    // been shown yet still count as visible, which IsWindowVisible would deny.
    return (style & WS_CHILD) == 0 || ((style & WS_VISIBLE) != 0 && Window{::GetParent(m_handle)}.IsVisible());
}

bool Window::HasFocus(int id) const {
    HWND item = Item(id).m_handle;
    return ::GetFocus() == item || ::IsChild(item, ::GetFocus());
}

void Window::Click(int id) const {
    Usable(id).Send(BM_CLICK);
}

void Window::Check(int id, bool checked) const {
    // Clicks only when the state differs, so a box that is already right gets no click and its
    // owner no notification.
    if (IsChecked(id) != checked) Click(id);
}

void Window::Type(int id, std::string_view text) const {
    ::SetFocus(Usable(id).m_handle);
    const Window edit = HasFocus(id) ? Window{::GetFocus()} : Item(id);  // a combo box has an edit inside
    // Selects the whole text, which WM_CLEAR then deletes, so the new text replaces the old one.
    edit.Send(EM_SETSEL, 0, -1);
    edit.Send(WM_CLEAR);
    // The cast to BYTE keeps a character above 0x7F from being sign-extended: 0xE4 has to arrive
    // as 0xE4 and not as 0xFFFFFFE4.
    for (const char character : text) edit.Send(WM_CHAR, static_cast<BYTE>(character), 1);
}

// Replaces the text in one step without any WM_CHAR. Use Type where the handling of single
// characters matters.
void Window::SetText(int id, const std::string& text) const {
    ::SetWindowText(Usable(id).m_handle, text.c_str());
}

// With Alt held, and for F10, the system sends the keys of the menu bar, as it does for the keyboard.
void Window::Press(UINT virtualKey) const {
    // GetKeyState is negative while the key is down. The overload with held keys sets that state
    // first: for VK_F4 with VK_MENU held, the press goes out as WM_SYSKEYDOWN with the context
    // 0x20000001.
    const bool alt = ::GetKeyState(VK_MENU) < 0;
    const bool system = alt || virtualKey == VK_F10;
    const LPARAM context = alt ? kAltHeld : 0;
    ::PostMessage(m_handle, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, kPressed | context);
    ::PostMessage(m_handle, system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, kReleased | context);
    Pump();
}

void Window::Press(UINT virtualKey, const std::vector<UINT>& heldKeys) const {
    constexpr BYTE kDown = 0x80;
    BYTE keys[256]{};
    for (const UINT key : heldKeys) keys[key] = kDown;
    ::SetKeyboardState(keys);
    // The held keys must stay down until Press has pumped its messages, since handlers ask for
    // them at that time. The guard then lets go of all keys, also when a handler throws, so that
    // none stays down for the next step.
    const ScopeExit release{[] {
        BYTE none[256]{};
        ::SetKeyboardState(none);
    }};
    Press(virtualKey);
}

// Posted, because list and tree controls wait inside the press for the release.
void Window::ClickAt(CPoint clientPoint) const {
    ::PostMessage(m_handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(clientPoint.x, clientPoint.y));
    ::PostMessage(m_handle, WM_LBUTTONUP, 0, MAKELPARAM(clientPoint.x, clientPoint.y));
    Pump();
}

void Window::DoubleClickAt(CPoint clientPoint) const {
    // The system reports a double click as down, up, double click, up: the third message takes the
    // place of a second press, so a whole ordinary click has to come first.
    ClickAt(clientPoint);
    ::PostMessage(m_handle, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(clientPoint.x, clientPoint.y));
    ::PostMessage(m_handle, WM_LBUTTONUP, 0, MAKELPARAM(clientPoint.x, clientPoint.y));
    Pump();
}

void Window::Command(UINT id) const {
    // The high word and the second parameter stay zero, as in a command from a menu.
    Send(WM_COMMAND, id);
}

void Window::Select(int id, int index) const {
    const Window control = Usable(id);
    const Chooser chooser = ChooserOf(control);
    if (index < 0 || index >= control.Send(chooser.count)) Refuse("there is no such choice", index);
    control.Send(chooser.setSelection, index);

    // Setting the selection of a combo box or a list box by message does not notify the parent, as
    // a choice by the operator would, so the notification is sent by hand once the selection has
    // changed.
    const auto notify = [&](int code) {
        ::SendMessage(::GetParent(control.m_handle), WM_COMMAND, MAKEWPARAM(id, code),
                      reinterpret_cast<LPARAM>(control.m_handle));
    };
    if (chooser.count == CB_GETCOUNT) notify(CBN_SELENDOK);
    if (chooser.count != TCM_GETITEMCOUNT) notify(CBN_SELCHANGE);  // a list box has the same code
}

// Takes the first choice whose whole text is equal, with case respected, and leaves the rest to
// the overload for an index.
void Window::Select(int id, const std::string& text) const {
    const std::vector<std::string> choices = Choices(id);
    const auto found = std::ranges::find(choices, text);
    if (found == choices.end()) Refuse("there is no such choice", text);
    Select(id, found - choices.begin());
}

int Window::Selection(int id) const {
    const Window control = Item(id);
    // The result is -1 when nothing is selected.
    return control.Send(ChooserOf(control).getSelection);
}

std::vector<std::string> Window::Choices(int id) const {
    const Window control = Item(id);
    const Chooser chooser = ChooserOf(control);
    std::vector<std::string> choices;
    for (int index = 0; index < control.Send(chooser.count); ++index) {
        char text[kTextSize] = "";
        TCITEM tab{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = kTextSize};
        // A tab control expects a TCITEM that points to the buffer, the other two expect the
        // buffer itself.
        control.Send(chooser.getText, index,
                     chooser.getText == TCM_GETITEM ? reinterpret_cast<LPARAM>(&tab) : reinterpret_cast<LPARAM>(text));
        choices.emplace_back(text);
    }
    return choices;
}

void Window::ShowPage(UINT templateId) const {
    auto& sheet = As<CPropertySheet>();
    for (int index = 0; index < sheet.GetPageCount(); ++index) {
        if (sheet.GetPage(index)->GetTemplateId() != templateId) continue;
        // Setting the active page again would send it needless notifications, so the call is left
        // out when the page is already in front.
        if (index != sheet.GetActiveIndex()) sheet.SetActivePage(index);
        return;
    }
    Refuse("the sheet has no such page", templateId);
}

std::vector<std::string> Window::Column(int column) const {
    std::vector<std::string> texts(Send(LVM_GETITEMCOUNT));
    for (size_t row = 0; row < texts.size(); ++row) {
        char text[kTextSize] = "";
        LVITEM item{.iSubItem = column, .pszText = text, .cchTextMax = kTextSize};
        Send(LVM_GETITEMTEXT, row, reinterpret_cast<LPARAM>(&item));
        texts[row] = text;
    }
    return texts;
}

std::vector<std::string> Window::Headings() const {
    // The headings belong to a header control that is a child of the list, not to the list itself.
    const HWND header = ::FindWindowExA(m_handle, nullptr, WC_HEADERA, nullptr);
    std::vector<std::string> headings(Header_GetItemCount(header));
    for (size_t column = 0; column < headings.size(); ++column) {
        char text[kTextSize] = "";
        HDITEMA item{.mask = HDI_TEXT, .pszText = text, .cchTextMax = kTextSize};
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        headings[column] = text;
    }
    return headings;
}

// Lists the direct children only, in the order of the tree; TVI_ROOT as the parent gives the
// top-level items.
std::vector<std::string> Window::TreeLabels(HTREEITEM parent) const {
    std::vector<std::string> labels;
    for (HTREEITEM child = TreeView_GetChild(m_handle, parent); child;
         child = TreeView_GetNextSibling(m_handle, child)) {
        char text[kTextSize] = "";
        TVITEM item{.mask = TVIF_TEXT, .hItem = child, .pszText = text, .cchTextMax = kTextSize};
        Send(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        // The control may point pszText at a text of its own instead of filling the buffer, so the
        // text is read through the item.
        labels.emplace_back(item.pszText);
    }
    return labels;
}

HTREEITEM Window::TreeItem(const std::vector<std::string>& path) const {
    HTREEITEM item = TVI_ROOT;
    for (const std::string& label : path) {
        // A parent is expanded before its children are read, because a tree may add them only at
        // that time. The last item of the path is not expanded, and an empty path gives TVI_ROOT.
        if (item != TVI_ROOT) Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        const std::vector<std::string> labels = TreeLabels(item);
        const auto found = std::ranges::find(labels, label);
        if (found == labels.end()) Refuse((label + " is not among").c_str(), testing::PrintToString(labels));
        item = TreeView_GetChild(m_handle, item);
        // Takes as many steps as there are labels before the match: for the third label, the first
        // child and then two siblings.
        for (auto at = labels.begin(); at != found; ++at) item = TreeView_GetNextSibling(m_handle, item);
    }
    return item;
}

// Once another key has gone down with Alt, the system sends Alt's release as a plain key's.
void PressWithAlt(UINT virtualKey, AltLetGo order) {
    HoldAlt(true);
    SendKey(WM_SYSKEYDOWN, VK_MENU, kPressed | kAltHeld);
    SendKey(WM_SYSKEYDOWN, virtualKey, kPressed | kAltHeld);
    if (order == AltLetGo::AfterTheKey) SendKey(WM_SYSKEYUP, virtualKey, kReleased | kAltHeld);
    // The key table must show Alt as up before its release is handled, or a handler that asks for
    // the key state would still find it held.
    HoldAlt(false);
    SendKey(WM_KEYUP, VK_MENU, kReleased);
    // Alt is already up here, so this release is a plain one without the context bit.
    if (order == AltLetGo::BeforeTheKey) SendKey(WM_KEYUP, virtualKey, kReleased);
}

void TapAlt() {
    HoldAlt(true);
    SendKey(WM_SYSKEYDOWN, VK_MENU, kPressed | kAltHeld);
    HoldAlt(false);
    // No other key came between, so the release is still a system key; by default that is what
    // moves the focus to the menu bar.
    SendKey(WM_SYSKEYUP, VK_MENU, kReleased);
}

std::string FocusOutOfSight() {
    const HWND focus = ::GetFocus();
    if (!focus) return "nothing has the focus";
    const auto name = [](HWND window) {
        return Window(window).ClassName() + "/" + std::to_string(::GetDlgCtrlID(window));
    };
    CRect client;
    ::GetClientRect(focus, &client);
    // A window without a client area has nothing to show, so it is reported before the test of its
    // centre.
    if (client.IsRectEmpty()) {
        return "the focus is on " + name(focus) + ", which has no room (" + std::to_string(client.Width()) + "x" +
               std::to_string(client.Height()) + ")";
    }
    CRect outline;
    ::GetWindowRect(focus, &outline);
    // A child of the focus under its centre, such as the edit of a combo box, is part of what the operator sees.
    const HWND top = ::WindowFromPoint(outline.CenterPoint());
    // The test is made at the centre alone, and a window of another program that lies over it
    // counts as covering too.
    if (top == focus || ::IsChild(focus, top)) return "";
    return "the focus is on " + name(focus) + ", but " + (top ? name(top) : std::string("nothing")) +
           " is under its centre";
}

namespace {

// A window that holds controls and answers for none of the keys itself: a frame, a dialog or what the dialog manager
// takes for one, the client of the frames, or a window that tells the dialog manager that it wants no key.
bool IsContainer(HWND window) {
    const LONG style = ::GetWindowLong(window, GWL_STYLE);
    const LONG extended = ::GetWindowLong(window, GWL_EXSTYLE);
    if ((style & WS_CHILD) == 0 || (extended & (WS_EX_MDICHILD | WS_EX_CONTROLPARENT)) != 0) return true;
    const std::string kind = Window(window).ClassName();
    if (kind == "#32770" || kind == "MDIClient") return true;
    // Zero is the default answer of a window that does not handle the question; edits and buttons,
    // for example, return flags.
    return ::SendMessage(window, WM_GETDLGCODE, 0, 0) == 0;
}

}  // namespace

// Returns an empty string when all is well, otherwise the first reason found. The checks go from
// coarse to fine: focus inside the window, shown and enabled, not a container, and last whether it
// can be seen.
std::string FocusNotOnAControlOf(HWND window) {
    const HWND focus = ::GetFocus();
    if (!focus) return "nothing has the focus";
    if (focus != window && !::IsChild(window, focus)) {
        return "the focus is on " + Window(focus).ClassName() + ", outside the window";
    }
    const auto chain = [&] {
        std::string names;
        for (HWND at = focus; at; at = ::GetParent(at)) {
            names += " " + Window(at).ClassName() + "/" + std::to_string(::GetDlgCtrlID(at)) +
                     (::IsWindowVisible(at) ? "" : "(hidden)") + (::IsWindowEnabled(at) ? "" : "(disabled)");
            // Stops below the given window, which is named only when it has the focus itself.
            if (at == window || ::GetParent(at) == window) break;
        }
        return names;
    };
    if (!::IsWindowVisible(focus) || !::IsWindowEnabled(focus)) {
        return "the focus is on a hidden or disabled window:" + chain();
    }
    if (IsContainer(focus)) return "the focus is on a container that takes no key itself:" + chain();
    return FocusOutOfSight();
}

void Pump() {
    AfxPumpWaitingMessages();
    AfxDoIdleWork();
}

void BackToForeground() {
    const CWnd* main = AfxGetMainWnd();
    // GetActiveWindow tells only of this thread, so null means that the activation went elsewhere
    // or was lost.
    if (::GetActiveWindow() != nullptr || main == nullptr) return;
    ::SetForegroundWindow(main->m_hWnd);
    Pump();
}

bool WaitUntil(const std::function<bool()>& condition) {
    constexpr DWORD kPatienceMs = 30'000;
    constexpr DWORD kLookAgainMs = 20;
    const DWORD start = ::GetTickCount();
    for (Pump(); !condition(); Pump()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms. The condition is tested before the clock, so one that is met late still
        // succeeds.
        if (::GetTickCount() - start > kPatienceMs) {
            ADD_FAILURE() << "What the test waited for never happened.";
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookAgainMs, QS_ALLINPUT);
    }
    return true;
}

int RunDialog(CDialog& dialog, Script script) {
    // The script has to be registered first, because DoModal does not return until the dialog has
    // been closed.
    ExpectDialog(dialog.GetTemplateId(), std::move(script));
    return dialog.DoModal();
}

int RunPage(CPropertyPage& page, Script script) {
    CPropertySheet sheet{"Options"};
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    // The script is registered under the template of the page, since the sheet around it is only a
    // holder made for this call.
    ExpectDialog(page.GetTemplateId(), std::move(script));
    return sheet.DoModal();
}

HostWindow::HostWindow(CSize clientSize, const char* title) {
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
    // Starts as the wanted client area and is then widened by the borders and the caption, so the
    // controls get the full clientSize.
    CRect frame{CPoint{40, 60}, clientSize};
    ::AdjustWindowRect(&frame, kStyle, FALSE);
    CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), title, kStyle, frame, nullptr, 0);
}

}  // namespace ui
