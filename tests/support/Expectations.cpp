// Answers modal windows. A timer finds them: it runs inside every modal loop, and only when that loop has nothing to
// do.
#include <algorithm>
#include <list>

#include "framework/App.h"
#include "framework/Failure.h"
#include "tests/support/Driver.h"
#include "tests/support/OtherWindows.h"

namespace ui {
namespace {

enum class Kind { Ours, MessageBox, System, Menu };

// One window still to be answered. The script runs only once `kind` and `fits` both agree, and the
// entry leaves the list before that.
struct Expectation {
    std::string description;
    Kind kind;
    std::function<bool(Window)> fits;
    Script script;
    // When set, the window is left alone after the script returns normally; a script that throws
    // still gets its window cancelled.
    bool closesItself = false;
};

constexpr char kAnsweredProperty[] = "Quenmoor.Answered";
constexpr char kDialogClass[] = "#32770";
constexpr char kMenuClass[] = "#32768";

std::list<Expectation> g_expectations;
// Takes the windows of our own and the message boxes that no expectation fits. While it is empty,
// such a window is a failure.
Script g_answerOthers;
HWND g_answeredByScript = nullptr;  // a message box that the script of other windows has answered itself
std::string g_lastMessage;
// Set by the first popup that is handled and cleared when a timer tick sees no menu, so the popups
// between count as one menu.
bool g_menuAnswered = false;

bool Anything(Window /*window*/) {
    return true;
}

// The text control of a message box, or null for any other dialog.
HWND MessageTextOf(Window box) {
    // A dialog with a control 0x480 yields null whatever its static controls are, and so counts as
    // a dialog of the system.
    for (const int id : {0xFFFF, 100}) {  // on Windows, under Wine
        HWND text = ::GetDlgItem(box.Handle(), id);
        if (text != nullptr && Window{text}.ClassName() == WC_STATIC && !box.Has(0x480)) return text;
    }
    return nullptr;
}

// Whether `text` holds the literal pieces of `format`, in their order.
bool FitsFormat(std::string_view text, std::string_view format) {
    // Each turn takes the literal up to the next '%', finds it in what is left of the text, then
    // drops the mark. With "Delete %s?" and "Delete a.txt?", "Delete " is found, "%s" dropped, and
    // "?" found after the name. Neither end is anchored, so extra text around the pieces still
    // fits.
    while (!format.empty()) {
        const std::string_view piece = format.substr(0, format.find('%'));
        const size_t at = text.find(piece);
        if (at == std::string_view::npos) return false;
        text.remove_prefix(at + piece.size());
        format.remove_prefix(piece.size());

        // Steps over flags, width and length to the type letter: in "%ld" it stops at 2, and three
        // characters go. In "%1 is" the character there is a space, no type letter, so the mark is
        // numbered and only "%1" goes. The outer minimum covers a format that ended with its
        // literal.
        const size_t markEnd = format.find_first_not_of("-.0123456789lhI", 1);
        const bool isNumbered = format.size() > 1 && (format[1] == '1' || format[1] == '2') &&
                                (markEnd == std::string_view::npos || !std::strchr("sduxX", format[markEnd]));
        format.remove_prefix(std::min(isNumbered ? 2 : std::min(markEnd, format.size()) + 1, format.size()));
    }
    return true;
}

void PressMessageButton(Window box, int answer) {
    // A box with OK alone may give that button either id.
    if (!box.Has(answer) || !box.IsVisible(answer)) {
        EXPECT_EQ(answer, IDOK) << "The message box has no such button.";
        ::EndDialog(box.Handle(), answer);
    } else {
        box.Command(answer);
    }
}

void Cancel(Window window, Kind kind) {
    // A box with Yes and No alone has no Cancel to answer with, so a visible No is preferred.
    if (kind == Kind::Menu) {
        ::EndMenu();
    } else if (kind == Kind::MessageBox) {
        ::EndDialog(window.Handle(), window.Has(IDNO) && window.IsVisible(IDNO) ? IDNO : IDCANCEL);
    } else if (kind == Kind::System) {
        ::PostMessage(window.Handle(), WM_COMMAND, IDCANCEL, 0);
    } else if (CWnd* ours = CWnd::FromHandlePermanent(window.Handle()); ours != nullptr && ours->IsModalRunning()) {
        window.Command(IDCANCEL);
        // A handler may refuse the cancel; ending the loop here lets DoModal return, so that the
        // test goes on.
        if (ours->IsModalRunning()) ours->EndModalLoop(IDCANCEL);
    }
}

void Answer(Window window, Kind kind) {
    // Must come before the search: the expectations of messages compare this text, not the window.
    if (kind == Kind::MessageBox) g_lastMessage = Window{MessageTextOf(window)}.Text();
    const auto found = std::ranges::find_if(
        g_expectations, [&](const Expectation& expected) { return expected.kind == kind && expected.fits(window); });
    if (found == g_expectations.end() && g_answerOthers) {
        if (kind == Kind::Ours || kind == Kind::MessageBox) g_answerOthers(window);
        // The exchange clears the handle in either case, so that a later window with the same
        // handle is not taken for answered.
        if (std::exchange(g_answeredByScript, nullptr) == window.Handle()) return;
        return Cancel(window, kind);
    }
    if (found == g_expectations.end()) {
        ADD_FAILURE() << "Unexpected " << (kind == Kind::Menu ? "menu" : "window \"" + window.Text() + '"')
                      << (kind == Kind::MessageBox ? " saying: " + g_lastMessage : "");
        return Cancel(window, kind);
    }

    // Copied and erased before the script runs, because the script may add expectations or open a
    // further modal window, whose own answer searches this list again.
    const Expectation expected = *found;
    g_expectations.erase(found);
    try {
        expected.script(window);
        if (expected.closesItself) return;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "In " << expected.description << ": " << error.what();
    }
    Cancel(window, kind);
}

std::optional<Kind> ModalKindOf(Window window) {
    if (!::IsWindowVisible(window.Handle())) return {};
    const std::string className = window.ClassName();
    if (className == kMenuClass) return Kind::Menu;
    // Asked before the class name, so that a modeless dialog of our own is not taken for one of
    // the system.
    if (const CWnd* ours = CWnd::FromHandlePermanent(window.Handle())) {
        return ours->IsInModalLoop() ? std::optional{Kind::Ours} : std::nullopt;
    }
    if (className != kDialogClass) return {};
    return MessageTextOf(window) != nullptr ? Kind::MessageBox : Kind::System;
}

void CALLBACK LookForModalWindows(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
    // The handles are collected first, since answering opens and closes windows. For the same
    // reason a tick answers one window at most and leaves the rest to the next.
    std::vector<HWND> windows;
    const auto add = [](HWND window, LPARAM list) CALLBACK {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    ::EnumThreadWindows(::GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&windows));

    bool menuShows = false;
    for (HWND window : windows) {
        const std::optional<Kind> kind = ModalKindOf(window);
        menuShows |= kind == Kind::Menu;
        // The mark is set before the answer, as a script that dispatches messages lets this timer
        // run again while the window is still open.
        if (!kind || ::GetProp(window, kAnsweredProperty) != nullptr) continue;
        ::SetProp(window, kAnsweredProperty, window);
        // The sub-menus that a choice opens belong to the same answer.
        if (kind == Kind::Menu && std::exchange(g_menuAnswered, true)) continue;
        return Answer(window, *kind);
    }
    if (!menuShows) g_menuAnswered = false;
}

// The keys that lead from the first item of a menu to a command; none when it is not there.
std::vector<UINT> KeysTo(const CMenu& menu, UINT command) {
    // With the items 10, a separator and 11, command 11 gives Down, Enter: the arrow passes over
    // separators, so they add no key. A command that is found adds at least Enter, so an empty
    // result means that it is absent.
    std::vector<UINT> keys;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const CMenu* subMenu = menu.GetSubMenu(position);
        const UINT state = menu.GetMenuState(position, MF_BYPOSITION);
        // For a sub-menu the high byte of the state is its item count, and eight items would look
        // like MF_SEPARATOR; hence the test for null first.
        if (subMenu == nullptr && (state & MF_SEPARATOR) != 0) continue;
        if (subMenu == nullptr && menu.GetMenuItemID(position) == command) {
            if ((state & (MF_GRAYED | MF_DISABLED)) != 0) throw std::runtime_error{"the command is greyed"};
            keys.push_back(VK_RETURN);
            return keys;
        }
        if (const auto inner = subMenu != nullptr ? KeysTo(*subMenu, command) : std::vector<UINT>{}; !inner.empty()) {
            // Right opens the sub-menu on its first item, where the inner keys start.
            keys.push_back(VK_RIGHT);
            keys.insert(keys.end(), inner.begin(), inner.end());
            return keys;
        }
        keys.push_back(VK_DOWN);
    }
    return {};
}

bool HoldsTemplate(Window window, UINT templateId) {
    const CWnd* object = CWnd::FromHandle(window.Handle());
    if (const auto* dialog = dynamic_cast<const CDialog*>(object)) return dialog->GetTemplateId() == templateId;
    const auto* sheet = dynamic_cast<const CPropertySheet*>(object);
    // Any page counts, not just the one in front.
    for (int index = 0; sheet != nullptr && index < sheet->GetPageCount(); ++index) {
        if (sheet->GetPage(index)->GetTemplateId() == templateId) return true;
    }
    return false;
}

bool IsSheet(Window window) {
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandle(window.Handle())) != nullptr;
}

void ExpectMessageBox(const std::string& text, bool isFormat, int answer) {
    // Ignores the window and reads the text that Answer has just stored.
    const auto fits = [=](Window) {
        return isFormat ? FitsFormat(g_lastMessage, text) : g_lastMessage.find(text) != std::string::npos;
    };
    g_expectations.push_back({"the message \"" + text + '"', Kind::MessageBox, fits,
                              [answer](Window box) { PressMessageButton(box, answer); }, true});
}

}  // namespace

void ExpectDialog(UINT templateId, Script script) {
    const auto run = [templateId, script = std::move(script)](Window window) {
        if (IsSheet(window)) window.ShowPage(templateId);
        script(window);
    };
    g_expectations.push_back({"dialog " + std::to_string(templateId), Kind::Ours,
                              [templateId](Window window) { return HoldsTemplate(window, templateId); }, run});
}

void ExpectDialog(UINT templateId) {
    ExpectDialog(templateId, [](Window) {});
    // The entry just added is the last one.
    g_expectations.back().closesItself = true;
}

void ExpectSheet(Script script) {
    g_expectations.push_back({"a property sheet", Kind::Ours, IsSheet, std::move(script)});
}

void ExpectSystemDialog(Script script) {
    g_expectations.push_back({"a dialog of the system", Kind::System, Anything, std::move(script)});
}

void ExpectMessage(UINT stringId, int answer) {
    CString format;
    // On failure this returns at once, so no expectation is added.
    ASSERT_TRUE(format.LoadString(stringId)) << "There is no string " << stringId;
    ExpectMessageBox(format.Str(), true, answer);
}

void ExpectMessage(const std::string& partOfText, int answer) {
    ExpectMessageBox(partOfText, false, answer);
}

std::string LastMessage() {
    return g_lastMessage;
}

void ExpectMenu(std::function<UINT(CMenu&)> script) {
    // A second menu may open before a tick has seen the first one gone.
    g_menuAnswered = false;
    const auto choose = [script = std::move(script)](Window popup) {
        CMenu& menu = *CMenu::FromHandle(reinterpret_cast<HMENU>(::SendMessage(popup.Handle(), MN_GETHMENU, 0, 0)));
        const UINT command = script(menu);
        if (command == 0) return Cancel(popup, Kind::Menu);
        std::vector<UINT> keys = KeysTo(menu, command);
        if (keys.empty()) throw std::runtime_error{"the menu has no command " + std::to_string(command)};
        // Home makes the count start at the first item, whatever is selected.
        keys.insert(keys.begin(), VK_HOME);
        // Only posted: the menu's own loop reads the keys after this script has returned.
        // Cancelling then would dismiss the menu first, hence closesItself.
        for (const UINT key : keys) ::PostMessage(popup.Handle(), WM_KEYDOWN, key, 1);
    };
    g_expectations.push_back({"a popup menu", Kind::Menu, Anything, choose, true});
}

void AnswerOtherWindows(Script script) {
    g_answerOthers = std::move(script);
}

void AnswerMessage(Window box, int answer) {
    PressMessageButton(box, answer);
    // Tells Answer not to cancel the box when the script returns.
    g_answeredByScript = box.Handle();
}

bool IsMessageBox(Window window) {
    return ModalKindOf(window) == Kind::MessageBox;
}

void VerifyExpectations() {
    // The list is emptied as it is read, so a second call reports nothing twice.
    for (const Expectation& expected : std::exchange(g_expectations, {})) {
        ADD_FAILURE() << "Expected, but never shown: " << expected.description;
    }
}

void StartWatching() {
    // The timer has no window, so its messages reach whichever loop of this thread is running.
    // Call this on the thread that opens the windows, as only that thread's windows are searched.
    constexpr UINT kPeriodMs = 15;
    ::SetTimer(nullptr, 0, kPeriodMs, &LookForModalWindows);
}

}  // namespace ui
