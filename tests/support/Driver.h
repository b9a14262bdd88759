#pragma once

// Drives real windows as an operator would, and answers the modal ones.
//
//     ui::ExpectDialog(IDD_SOMETHING, [](ui::Window dialog) {
//         dialog.Type(IDC_NAME, "");
//         ui::ExpectMessage(IDS_NAME_IS_MISSING);
//         dialog.Click(IDOK);
//     });
//     EXPECT_EQ(something.DoModal(), IDCANCEL);
//
// A modal window that nobody expects fails the test and is closed. So does an expectation that is never met.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/PropertySheet.h"

inline void PrintTo(const CString& text, std::ostream* out) {
    *out << '"' << text.Str() << '"';
}

inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

namespace ui {

// A window. The operations with an id concern the descendant with that id, a visible one if there are several.
// Whatever an operator could not do, such as clicking a disabled button, throws and so fails the test.
class Window {
public:
    Window(HWND handle) : m_handle(handle) {}
    Window(const CWnd& window) : m_handle(window.m_hWnd) {}

    HWND Handle() const { return m_handle; }
    template <typename T>
    T& As() const {
        return dynamic_cast<T&>(*CWnd::FromHandle(m_handle));
    }
    bool Has(int id) const { return Search(id) != nullptr; }
    Window Item(int id) const;
    std::vector<Window> Descendants() const;
    std::string ClassName() const;

    std::string Text() const;
    std::string Text(int id) const { return Item(id).Text(); }
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    // Whether it shows when its top-level window does.
    bool IsVisible() const;
    bool IsVisible(int id) const { return Item(id).IsVisible(); }
    bool HasFocus(int id) const;

    void Click(int id) const;
    void Check(int id, bool checked = true) const;
    // Replaces the text key by key, so that limits and key filters apply.
    void Type(int id, std::string_view text) const;
    // Replaces the text at once, past limits and key filters.
    void SetText(int id, const std::string& text) const;
    // Through the message queue, so that dialogs see Tab, Enter and Esc.
    void Press(UINT virtualKey) const;
    // With Ctrl, Shift or Alt held down for the press, as shortcuts and mnemonics are typed.
    void Press(UINT virtualKey, const std::vector<UINT>& heldKeys) const;
    void ClickAt(CPoint clientPoint) const;
    void DoubleClickAt(CPoint clientPoint) const;
    // As from a menu.
    void Command(UINT id) const;

    // Combo boxes, list boxes and tab controls.
    void Select(int id, int index) const;
    void Select(int id, const std::string& text) const;
    int Selection(int id) const;
    std::vector<std::string> Choices(int id) const;

    // This window as a property sheet.
    void ShowPage(UINT templateId) const;

    // This window as a list control: the texts of one column.
    std::vector<std::string> Column(int column = 0) const;
    // This window as a list control: the headings of its columns, from the header it holds.
    std::vector<std::string> Headings() const;

    // This window as a tree control. A path is the labels from a root down; the items on the way are expanded.
    HTREEITEM TreeItem(const std::vector<std::string>& path) const;
    std::vector<std::string> TreeLabels(HTREEITEM parent = TVI_ROOT) const;

private:
    HWND Search(int id) const;
    Window Usable(int id) const;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_handle, message, wParam, lParam);
    }

    HWND m_handle;
};

// Alt as a keyboard sends it, to the window that has the focus as each key goes: its own press and release go through
// the queue too, the keyboard state follows them, and the key may be let go before Alt or after it. Window::Press with
// VK_MENU held sends the key alone.
enum class AltLetGo { AfterTheKey, BeforeTheKey };
void PressWithAlt(UINT virtualKey, AltLetGo order = AltLetGo::AfterTheKey);
// Alt pressed and let go with no other key between.
void TapAlt();

// Dispatches what is waiting, then does the idle work.
void Pump();
// The test display has no window manager. There the X server may keep the input focus of a dialog's window after it
// has gone, and Wine then takes the foreground from the console: no window of the thread is active, GetFocus() is
// null and keys reach nobody. A desktop gives the foreground back, and so does this, as an operator's click on the
// frame would; the frame then puts the focus back where it was when the console lost the foreground. A window of the
// thread that is active, with the focus in the right place or not, is left as it is.
void BackToForeground();
// Dispatches messages until the condition holds. Fails the test, and returns false, when it never does.
bool WaitUntil(const std::function<bool()>& condition);

// Why the operator cannot see the window with the focus: it has no room, or another window covers its centre.
// Empty when it is in sight.
std::string FocusOutOfSight();
// Why the focus is not on a control of the window that takes keys in sight: it is outside the window, on a hidden or
// disabled window, out of sight, or on a container that only passes keys on to the controls in it, such as a dialog, a
// pane or a frame. Empty when it is on such a control.
std::string FocusNotOnAControlOf(HWND window);

using Script = std::function<void(Window)>;

// Each expectation answers one window: the next that fits it. What a script leaves open is cancelled.
// A page's template fits the sheet that holds it; the page is brought to the front and the script gets the sheet.
void ExpectDialog(UINT templateId, Script script);
// For a dialog that closes by itself.
void ExpectDialog(UINT templateId);
void ExpectSheet(Script script);
// A dialog of the system that is not a message box, such as the file dialog.
void ExpectSystemDialog(Script script);

// A message box that holds the string, whose format marks stand for any text; or one that holds a text.
void ExpectMessage(UINT stringId, int answer = IDOK);
void ExpectMessage(const std::string& partOfText, int answer = IDOK);
// The text of the message box that was answered last.
std::string LastMessage();

// A popup menu. The script returns the command to choose, or 0 to dismiss the menu.
void ExpectMenu(std::function<UINT(CMenu&)> script);

// Fails the test for each expectation that is still open, and drops it. The end of a test does this too.
void VerifyExpectations();

// Opens a sheet with this page alone. Returns IDOK or IDCANCEL.
int RunPage(CPropertyPage& page, Script script);
int RunDialog(CDialog& dialog, Script script);

// A visible top-level window, as the parent of controls and views under test.
class HostWindow : public CWnd {
public:
    explicit HostWindow(CSize clientSize = {640, 480}, const char* title = "Quenmoor");
};

// For the test program: looks out for modal windows from now on.
void StartWatching();

}  // namespace ui
