// Letters typed in the option sheets, page after page, reached from the keyboard as an operator reaches them.

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DT/jobwnd/JobCommands.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"

namespace {

// A press that does not come back within this time is taken for a hang.
constexpr DWORD kPatienceMs = 10'000;

// Presses a key, and ends the test program with a failure when the press never returns: a hang inside the system's
// dialog navigation cannot be interrupted, and must not hold up the whole run.
void PressOrFail(HWND control, UINT key, const std::vector<UINT>& held, const std::string& where) {
    const HANDLE done = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::thread watch([done, key, &where] {
        if (::WaitForSingleObject(done, kPatienceMs) == WAIT_OBJECT_0) return;
        std::printf("Failure: the key %u pressed in %s never came back.\n", key, where.c_str());
        std::fflush(stdout);
        ::TerminateProcess(::GetCurrentProcess(), EXIT_FAILURE);
    });
    ui::Window(control).Press(key, held);
    ::SetEvent(done);
    watch.join();
    ::CloseHandle(done);
}

std::string ClassOf(HWND window) {
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name - 1);
    return name;
}

bool Usable(HWND window) {
    return ::IsWindowVisible(window) && ::IsWindowEnabled(window);
}

bool WantsLetters(HWND window) {
    return (::SendMessage(window, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) != 0;
}

// The letter after a single '&', in upper case; 0 when the text has none.
char MnemonicOf(const std::string& text) {
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&') continue;
        if (text[at + 1] != '&') return static_cast<char>(::toupper(static_cast<unsigned char>(text[at + 1])));
        ++at;
    }
    return 0;
}

// Buttons and labels that can be reached by their letter, and by which letter.
std::multimap<char, HWND> Mnemonics(ui::Window sheet) {
    std::multimap<char, HWND> found;
    for (const ui::Window control : sheet.Descendants()) {
        const std::string kind = control.ClassName();
        if ((kind != WC_BUTTON && kind != WC_STATIC) || !Usable(control.Handle())) continue;
        if (const char letter = MnemonicOf(control.Text())) found.emplace(letter, control.Handle());
    }
    return found;
}

bool IsSwitch(HWND control) {
    const LONG type = ::GetWindowLong(control, GWL_STYLE) & BS_TYPEMASK;
    return ClassOf(control) == WC_BUTTON &&
           (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

std::vector<LRESULT> CheckStates(ui::Window page) {
    std::vector<LRESULT> states;
    for (const ui::Window control : page.Descendants()) {
        if (IsSwitch(control.Handle())) states.push_back(::SendMessage(control.Handle(), BM_GETCHECK, 0, 0));
    }
    return states;
}

class SheetKeys : public ConsoleFixture {
protected:
    // Walks the sheet with Ctrl+Page Down. On each page it types a letter that is no mnemonic, alone and with Ctrl,
    // where the focus arrived, which must do nothing; then, from a button of the page, one that is, which must move
    // to its control.
    void WalkPages(ui::Window sheet, const std::string& name) {
        auto& pages = sheet.As<CPropertySheet>();
        for (int index = 0; index < pages.GetPageCount(); ++index) {
            const ui::Window page{*pages.GetPage(index)};
            const std::string where = name + ", page " + page.Text();
            SCOPED_TRACE(where);
            const HWND focus = ::GetFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(::IsWindowVisible(focus))
                << "the focus stayed on a hidden control, id " << ::GetDlgCtrlID(focus);

            const std::multimap<char, HWND> mnemonics = Mnemonics(sheet);
            char none = 'Z';
            while (none > 'A' && mnemonics.count(none) != 0) --none;
            const std::vector<LRESULT> checks = CheckStates(page);
            for (const std::vector<UINT>& held : {std::vector<UINT>{VK_CONTROL}, std::vector<UINT>{}}) {
                if (held.empty() && WantsLetters(focus)) continue;  // an edit takes it as text
                PressOrFail(focus, none, held, where);
                EXPECT_EQ(::GetFocus(), focus) << none;
                EXPECT_EQ(pages.GetActiveIndex(), index) << none;
                EXPECT_EQ(CheckStates(page), checks) << none;
            }

            PressMnemonic(sheet, page, mnemonics, where);
            EXPECT_EQ(pages.GetActiveIndex(), index);

            if (index + 1 < pages.GetPageCount()) {
                PressOrFail(::GetFocus(), VK_NEXT, {VK_CONTROL}, where);
                ASSERT_EQ(pages.GetActiveIndex(), index + 1);
            }
        }
    }

    // A button of the page other than the target, where a letter is no text; the sheet's Cancel on a page without.
    static HWND StartFor(ui::Window sheet, ui::Window page, HWND target) {
        for (const ui::Window control : page.Descendants()) {
            const HWND handle = control.Handle();
            if (handle != target && control.ClassName() == WC_BUTTON && Usable(handle) && !WantsLetters(handle) &&
                (::GetWindowLong(handle, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX)
                return handle;
        }
        return ::GetDlgItem(sheet.Handle(), IDCANCEL);
    }

    // The letter of a check box, an option button or a label that no other control of the sheet has, pressed from
    // another button; a page with none of them is left at the letter that is no mnemonic.
    static void PressMnemonic(ui::Window sheet, ui::Window page, const std::multimap<char, HWND>& mnemonics,
                              const std::string& where) {
        for (const auto& [letter, target] : mnemonics) {
            if (mnemonics.count(letter) != 1 || !::IsChild(page.Handle(), target)) continue;
            const bool isLabel = ClassOf(target) == WC_STATIC;
            if (!isLabel && !IsSwitch(target)) continue;  // a push button would open its dialog
            const HWND expected = isLabel ? ::GetNextDlgTabItem(sheet.Handle(), target, FALSE) : target;
            if (isLabel && !::IsChild(page.Handle(), expected)) continue;
            const HWND start = StartFor(sheet, page, target);
            ::SetFocus(start);
            PressOrFail(start, letter, {}, where);
            EXPECT_EQ(::GetFocus(), expected) << "the letter " << letter << " of \"" << ui::Window(target).Text()
                                              << "\" went to id " << ::GetDlgCtrlID(::GetFocus());
            return;
        }
    }

    void Walk(UINT command, const std::string& name) {
        bool shown = false;
        ui::ExpectSheet([&](ui::Window sheet) {
            shown = true;
            WalkPages(sheet, name);
            sheet.Click(IDCANCEL);
        });
        Command(command);
        ui::VerifyExpectations();
        EXPECT_TRUE(shown) << name;
    }
};

TEST_F(SheetKeys, LettersDoWhatTheyDoInADialogOnEveryPageOfEveryJobOptionSheet) {
    for (const JobKind& kind : JobKinds()) {
        if (kind.optionTopics == 0) continue;
        for (const char* const server : {kWindowsServer, kNetWareServer, kUnixServer}) {
            NewJob(kind.command, server);
            Walk(ID_JOB_OPTIONS, FormatString("the option sheet of command %u on %s", kind.command, server).Str());
            Command(ID_JOB_CLOSE);
        }
    }
}

TEST_F(SheetKeys, LettersDoWhatTheyDoInADialogOnEveryPageOfTheFilterAndPreferenceSheets) {
    NewJob();
    Walk(ID_JOB_FILTER, "the filter sheet");
    Walk(ID_PREFERENCES, "the preference sheet");
}

}  // namespace
