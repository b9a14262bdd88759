/*
 * Drives the console's option and preference sheets through their own controls and checks what
 * reaches the job header, a saved template and the other windows. A test hands over a script for
 * the coming sheet first and then sends the command that opens it; the script edits, checks and
 * closes the sheet. Values travel from the controls into page members through UpdateData, and from
 * there into the two flag words of the header, which the tests compare bit by bit. Several tests
 * save the header and open it in another window, to see that a choice also survives the file.
 */
#include <cstring>
#include <map>
#include <set>
#include <typeindex>

#include "DT/options/job/DestinationIds.h"
#include "DT/options/job/OperationIds.h"
#include "DT/options/job/RetryPageIds.h"
#include "DT/options/preferences/PreferenceIds.h"
#include "console/options/OptionPageSet.h"
#include "host/HostIds.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Gallery.h"

namespace {

// The shared steps: run a script on the option sheet, find a page by its class, learn which
// control writes which flag bit, and bring a job back through a template file.
class ConsoleOptions : public ConsoleFixture {
protected:
    // Visits every page, edits and ends the sheet with `button`.
    void Edit(int button, const ui::Script& edit = {}) {
        // The script is registered before the command, because it has to be waiting when the sheet
        // comes up.
        ui::ExpectSheet([&](ui::Window sheet) {
            auto& pages = sheet.As<CPropertySheet>();
            // A property page gets its window when it is first activated, so visiting each index
            // makes all pages take part in OK or Cancel. Counting down leaves the sheet on its
            // first page, where the edit script starts.
            for (int page = pages.GetPageCount() - 1; page >= 0; --page) pages.SetActivePage(page);
            if (edit) edit(sheet);
            sheet.Click(button);
        });
        Command(ID_JOB_OPTIONS);
    }

    // Finds a page by its C++ class instead of its template id, so a script can reach the page's
    // members. The reference is of use only while the sheet is open.
    template <class Page>
    static Page& Show(ui::Window sheet) {
        auto& pages = sheet.As<CPropertySheet>();
        for (int index = 0; index < pages.GetPageCount(); ++index) {
            auto* const page = dynamic_cast<Page*>(pages.GetPage(index));
            if (!page) continue;
            // The page is activated before it is returned, so its controls exist by the time the
            // caller calls UpdateData on it.
            pages.SetActivePage(index);
            return *page;
        }
        // A missing page ends the script with an exception, so an edit or a check can't be skipped
        // unnoticed.
        throw std::runtime_error("The sheet has no such page.");
    }

    // The controls of the window's option sheet that set or clear each bit of the job's two flag words when the
    // operator changes that control alone, by bit ("job 0x1", "option 0x400") and then as "page: control".
    std::map<std::string, std::set<std::string>> WritersOfEachBit(ManagerJobWindow& window) {
        std::map<std::string, std::set<std::string>> writers;
        // SaveOptDlgOptions comes before the read, since the header would otherwise still hold the
        // flags from before the last change. The result is a pair: the job's word first, the
        // options' word second.
        const auto bits = [&] {
            window.SaveOptDlgOptions();
            return std::pair{window.Header().flags.bits, window.Header().options->flags.bits};
        };
        // `changed` is the XOR of the words before and after, so a cleared bit counts like a set
        // one. From 0x40001 to 0x1 the difference is 0x40000, and the control goes under "job
        // 0x40000".
        const auto note = [&](const char* word, DWORD changed, const std::string& control) {
            // The loop ends when the shift pushes the single bit out of the 32-bit word and leaves
            // 0, so bit 31 is still looked at.
            for (DWORD bit = 1; bit != 0; bit <<= 1) {
                if (changed & bit) writers[FormatString("%s 0x%lX", word, bit).Str()].insert(control);
            }
        };
        ui::ExpectSheet([&](ui::Window sheet) {
            auto& pages = sheet.As<CPropertySheet>();
            for (int index = 0; index < pages.GetPageCount(); ++index) {
                pages.SetActivePage(index);
                CPropertyPage& page = *pages.GetPage(index);
                const ui::Window onPage{page};
                std::vector<std::pair<ui::Window, bool>> switches;  // and whether each was checked
                for (const ui::Window control : onPage.Descendants()) {
                    if (!IsSwitch(control) || !control.IsVisible()) continue;
                    // Some wait for a text first, as the log level waits for a log file.
                    ::EnableWindow(control.Handle(), TRUE);
                    switches.emplace_back(control, ::SendMessage(control.Handle(), BM_GETCHECK, 0, 0) != 0);
                }
                // The baseline is taken after the page is shown and before a switch is touched, so
                // what showing the page does is not blamed on a control.
                const auto [jobBefore, optionsBefore] = bits();
                for (const auto& [control, checked] : switches) {
                    // Clicking a radio button that is already on changes nothing. It goes off when
                    // another of its group is checked, and the change is then noted for that other
                    // button.
                    if (checked && IsRadioButton(control)) continue;
                    onPage.Check(::GetDlgCtrlID(control.Handle()), !checked);
                    // Moves the state of the controls into the page's members, from which the next
                    // call of bits() can bring it into the header.
                    page.UpdateData(TRUE);
                    const auto [job, options] = bits();
                    // A label beside a box may end in the blanks that give its ink room.
                    std::string label = control.Text();
                    // For "&Overwrite it  " the last character that is not a blank is at 12, so
                    // the text is cut from 13 on. A label of blanks alone gives npos, and npos + 1
                    // is 0, which empties it.
                    label.erase(label.find_last_not_of(' ') + 1);
                    const std::string name = onPage.Text() + ": " + label;
                    note("job", job ^ jobBefore, name);
                    note("option", options ^ optionsBefore, name);
                    // One click can alter more than its own switch, as in a radio group, so the
                    // whole page is put back. BM_SETCHECK sends no click notification, so
                    // restoring one box does not set off the handlers of a click.
                    for (const auto& [other, wasChecked] : switches) {
                        ::SendMessage(other.Handle(), BM_SETCHECK, wasChecked ? BST_CHECKED : BST_UNCHECKED, 0);
                    }
                    // The members follow the restored controls, so that the next switch is
                    // compared with the same baseline.
                    page.UpdateData(TRUE);
                }
            }
            sheet.Click(IDCANCEL);
        });
        // SendMessage returns after the command has been handled, so the script has filled
        // `writers` before it is returned.
        window.SendMessage(WM_COMMAND, ID_JOB_OPTIONS);
        return writers;
    }

    // The button type is a number in the low bits, not a set of flags, so it is masked and
    // compared as a whole. A group box has type 7, which contains the bits of an automatic check
    // box, 3, and a plain bit test would confuse them.
    static bool IsRadioButton(ui::Window control) {
        return (::GetWindowLong(control.Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    }

    // The class is checked too, because the same low style bits mean something else for an edit or
    // a static control.
    static bool IsSwitch(ui::Window control) {
        const LONG type = ::GetWindowLong(control.Handle(), GWL_STYLE) & BS_TYPEMASK;
        return control.ClassName() == WC_BUTTON && (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON);
    }

    // Saves the header as a template and opens that file in another window; the first window stays
    // open and usable. A second call writes to the same file name.
    ManagerJobWindow& Reopen(ManagerJobWindow& window) {
        const std::string path = (host::DataFolder() / "options.kst").string();
        EXPECT_EQ(KSCoreSaveJobTemplate("", path.c_str(), 0, &window.Header(), sizeof window.Header()), 0);
        return OpenJobFile(path.c_str());
    }
};

// Collects the page classes over each pairing of job kind and server type. The set holds a class
// once however often it is offered, so the total tells whether a page has become unreachable.
TEST(OptionPageSet, OffersEveryJobOptionPageSomewhere) {
    std::set<std::type_index> offered;
    for (const JobKind& kind : JobKinds()) {
        OptionPageSet pages(kind, nullptr);
        for (const ServerType server : {ServerType::Windows, ServerType::NetWare, ServerType::Unix}) {
            pages.Choose(server, server == ServerType::NetWare);
            // typeid is applied to the object, not the pointer, and so yields the actual page
            // class. With the pointer, each page would count as CPropertyPage*.
            for (const CPropertyPage* const page : pages.Pages()) offered.insert(typeid(*page));
        }
    }
    EXPECT_EQ(offered.size(), 19U);  // the module's eighteen and the general page
}

TEST_F(ConsoleOptions, AcceptingUntouchedPagesChangesNothing) {
    for (const char* const server : {kWindowsServer, kNetWareServer, kUnixServer}) {
        for (const UINT command : {ID_NEW_BACKUP, ID_NEW_RESTORE}) {
            // `job` refers to the live header, while the flags below are copied, so the comparison
            // after OK is between old and new values.
            const tagKSQJDATATRANSFER& job = NewJob(command, server).Header();
            const DWORD flags = job.flags.bits;
            const DWORD optionFlags = job.options->flags.bits;
            Edit(IDOK);
            EXPECT_EQ(job.flags.bits, flags) << server;
            EXPECT_EQ(job.options->flags.bits, optionFlags) << server;
            // Exactly 412 zeros are expected in this area. A page that stored a value over one of
            // them on OK would bring the count to 411.
            EXPECT_EQ(std::ranges::count(job.options->reserved92, 0), 412) << server;
            Command(ID_JOB_CLOSE);
        }
    }
}

TEST_F(ConsoleOptions, CancelForgetsWhatWasEnteredOnPagesThatWereLeft) {
    ManagerJobWindow& window = NewJob();
    const tagKSQJDATATRANSFER header = window.Header();
    // The copied header still points to the window's own option block, so that block is copied
    // separately. The checks at the end read the live block through header.options and compare it
    // with this copy.
    const tagDTOPTIONEX options = *header.options;
    Edit(IDCANCEL, [](ui::Window sheet) {
        sheet.Check(IDC_GENERAL_DELETE);
        sheet.ShowPage(IDD_RETRY_PAGE);
        sheet.Check(IDC_RETRY_AFTER_JOB);
        sheet.Type(IDC_RETRY_COUNT, "9");
        auto& advanced = Show<CDTWin2000OptionsDLG>(sheet);
        auto& shadowCopy = Show<CDTVolumeShadowDlg>(sheet);
        auto& virus = Show<CDTOptDlgVirus>(sheet);
        // Leaving a page runs its UpdateData, which would overwrite members with the state of the
        // controls. The members are therefore set after the sheet has moved on to the general
        // page.
        sheet.ShowPage(IDD_GENERAL_OPTIONS);
        advanced.m_keepHardLinks = virus.m_scanOn = TRUE;
        shadowCopy.SetUseVSS(TRUE);
    });
    // The job is packaged before the checks, so a value that outlived the cancel has its chance to
    // reach the header. The retry count must be 3, not the 9 that was typed.
    window.XPackageJob();
    EXPECT_EQ(window.Header().flags.bits, header.flags.bits);
    EXPECT_EQ(window.Header().retryFlags.bits, 0U);
    EXPECT_EQ(window.Header().retryCount, 3);
    EXPECT_EQ(header.options->flags.bits, options.flags.bits);
    EXPECT_EQ(std::memcmp(header.options->reserved92, options.reserved92, sizeof options.reserved92), 0);
}

TEST_F(ConsoleOptions, CarriesThePagesThatTheJobWindowDoesNotRead) {
    ManagerJobWindow& window = NewJob(ID_NEW_COPY);
    Edit(IDOK, [](ui::Window sheet) {
        sheet.Check(IDC_GENERAL_DELETE);
        sheet.Check(IDC_GENERAL_MIRROR);
        auto& destination = Show<CDTDestOpt>(sheet);
        destination.m_conflictChoice = 2;
        // Shows the new member value in the controls. Without this, the UpdateData on OK would
        // read the old choice back over it.
        destination.UpdateData(FALSE);
    });
    // 0x60000 is the two bits 0x40000 and 0x20000. The whole word is compared, so a further bit
    // set by another page fails as well.
    EXPECT_EQ(window.Header().flags.bits, 0x60000U);

    Reopen(window);
    Edit(IDCANCEL, [](ui::Window sheet) {
        EXPECT_TRUE(sheet.IsChecked(IDC_GENERAL_DELETE));
        EXPECT_TRUE(sheet.IsChecked(IDC_GENERAL_MIRROR));
        EXPECT_EQ(Show<CDTDestOpt>(sheet).m_conflictChoice, 2);
    });
}

TEST_F(ConsoleOptions, AShortBackupReopenedInTheFullWindowKeepsTheFlagOfItsWishToDelete) {
    ManagerJobWindow& shortBackup = NewJob(ID_NEW_IMAGE_BACKUP);
    Edit(IDOK, [](ui::Window sheet) { sheet.Check(IDC_GENERAL_DELETE); });
    ASSERT_TRUE(shortBackup.Header().flags.Has(JobFlag::DeleteAfterCopy));

    const tagKSQJDATATRANSFER& reopened = Reopen(shortBackup).Header();
    // OK, not Cancel, ends the sheet here: the full window has to write its pages back for the
    // checks below to show which of the two delete flags it uses.
    Edit(IDOK, [](ui::Window sheet) { EXPECT_TRUE(sheet.IsChecked(IDC_GENERAL_DELETE)); });
    EXPECT_TRUE(reopened.flags.Has(JobFlag::DeleteAfterCopy));
    EXPECT_FALSE(reopened.flags.Has(JobFlag::DeleteAfterBackup));
}

TEST_F(ConsoleOptions, AShortBackupReopenedInTheFullWindowAsksBeforeDeletingItsSources) {
    ManagerJobWindow& shortBackup = NewJob(ID_NEW_IMAGE_BACKUP);
    Edit(IDOK, [](ui::Window sheet) { sheet.Check(IDC_GENERAL_DELETE); });
    ManagerJobWindow& reopened = Reopen(shortBackup);
    for (ManagerJobWindow* const window : {&shortBackup, &reopened}) {
        // The warning is answered with Cancel, so the window must report that the job may not go
        // on. Both the window that made the job and the one that loaded it are asked.
        ui::ExpectMessage("will delete", IDCANCEL);
        EXPECT_FALSE(window->IsOKforDestructiveOption()) << "window of type " << static_cast<int>(window->GetDType());
        EXPECT_NE(ui::LastMessage().find("Source files"), std::string::npos);
    }
}

// Disaster recovery needs the server's security data and the source files, so it checks the one switch and locks the
// other; a new NetWare backup starts without it, and a reopened one with what it was saved with.
TEST_F(ConsoleOptions, DisasterRecoveryOfANetWareBackupLocksTheDeleteSwitch) {
    ManagerJobWindow& window = NewJob(ID_NEW_BACKUP, kNetWareServer);
    Edit(IDOK, [](ui::Window sheet) {
        EXPECT_TRUE(sheet.IsEnabled(IDC_GENERAL_DELETE));
        sheet.ShowPage(IDD_OPERATION_NETWARE);
        // The confirmation comes up while the box is being checked, so its answer has to be
        // arranged beforehand.
        ui::ExpectMessage(IDS_OPERNW_CONFIRM_RECOVERY);
        sheet.Check(IDC_OPERNW_DISASTER_RECOVERY);
        sheet.ShowPage(IDD_GENERAL_OPTIONS);
        EXPECT_FALSE(sheet.IsEnabled(IDC_GENERAL_DELETE));
        EXPECT_TRUE(sheet.IsChecked(IDC_GENERAL_SECURITY));
    });
    Reopen(window);
    Edit(IDCANCEL, [](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsEnabled(IDC_GENERAL_DELETE));
        EXPECT_TRUE(sheet.IsChecked(IDC_GENERAL_SECURITY));
    });
}

TEST_F(ConsoleOptions, NoDestinationChoiceMakesAUnixCopyDeleteItsSources) {
    const tagKSQJDATATRANSFER& job = NewJob(ID_NEW_COPY, kUnixServer).Header();
    Edit(IDOK, [](ui::Window sheet) {
        // In the table of the next test, bit 0x40000 means overwriting for a Unix restore but
        // deleting the sources for a Unix copy. An overwrite choice on the copy's sheet would
        // write that same bit, so it must be absent.
        EXPECT_FALSE(sheet.Has(IDC_DESTOPTUX_OVERWRITE));
        sheet.ShowPage(IDD_DESTOPT_PAGE);
        sheet.Check(IDC_DESTOPT_RENAME);
    });
    EXPECT_FALSE(job.flags.Has(JobFlag::DeleteAfterCopy));
}

// A bit that two controls of one sheet write would carry a wish that the operator did not express, and the later
// page's value would undo the earlier's. The Unix pages give the job's three Unix bits a meaning of their own.
TEST_F(ConsoleOptions, EachJobBitOfAUnixJobHasOneControl) {
    using Writers = std::map<std::string, std::set<std::string>>;
    // The expected writers of the three Unix bits for each command. A bit left out, such as
    // 0x200000 for a backup, must have no writer.
    const struct {
        UINT command;
        Writers unixBits;
    } kCases[] = {
        {ID_NEW_BACKUP,
         {{"job 0x1", {"Operation: &Eject the media"}}, {"job 0x40000", {"Operation: &Delete the source files"}}}},
        {ID_NEW_RESTORE,
         {{"job 0x1", {"Destination: The whole &path from the root"}},
          {"job 0x200000", {"Destination: The selected &directory and those below it"}},
          {"job 0x40000", {"Destination: &Overwrite it"}}}},
        {ID_NEW_COPY, {{"job 0x40000", {"General: &Delete the source files when the job has finished"}}}},
    };
    for (const auto& [command, unixBits] : kCases) {
        SCOPED_TRACE(command);
        const Writers writers = WritersOfEachBit(NewJob(command, kUnixServer));
        for (const auto& [bit, controls] : writers) {
            // This covers each bit that changed in either word, beyond the three in the table.
            EXPECT_EQ(controls.size(), 1U) << bit << " is written by " << testing::PrintToString(controls);
        }
        Writers written;
        for (const char* const bit : {"job 0x1", "job 0x200000", "job 0x40000"}) {
            if (writers.contains(bit)) written[bit] = writers.at(bit);
        }
        EXPECT_EQ(written, unixBits);
        Command(ID_JOB_CLOSE);
    }
}

TEST_F(ConsoleOptions, AnAppliedLibraryFilterReachesEveryWindowThoughTheSheetIsCancelled) {
    // Static, because the lambda is passed as a plain callback and so can't capture a local
    // variable.
    static int told = 0;
    const auto listen = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) CALLBACK {
        told += message == WM_MGR_SET_PREFERENCES;
        return DefSubclassProc(window, message, wParam, lParam);
    };
    for (int i = 0; i < 2; ++i) SetWindowSubclass(NewJob(ID_NEW_COUNT).m_hWnd, listen, 0, 0);
    ui::ExpectDialog(IDD_LIBFILTER_PAGE, [](ui::Window sheet) {
        sheet.Check(IDC_LIBFILTER_EMPTY);
        sheet.Click(ID_APPLY_NOW);
        sheet.Click(IDCANCEL);
    });
    Command(ID_PREFERENCES);
    // Two windows were subclassed and each is told once, by Apply. A further notice on Cancel
    // would raise the count above 2.
    EXPECT_EQ(told, 2);
}

TEST(Gallery, ConsoleOptions) {
    ConsoleSession console;
    console.NewJob();
    // The scripts are again registered ahead of the command. The second options command is meant
    // for the Unix job made just before it, as its script waits for the Unix operation page.
    ui::ExpectSheet([](ui::Window sheet) { gallery::Check(sheet, "Backup"); });
    console.Command(ID_JOB_OPTIONS);
    console.NewJob(ID_NEW_BACKUP, kUnixServer);
    ui::ExpectDialog(IDD_OPERATION_UNIX, [](ui::Window sheet) { gallery::Check(sheet, "UnixBackup"); });
    console.Command(ID_JOB_OPTIONS);
    ui::ExpectSheet([](ui::Window sheet) { gallery::Photograph(sheet, "Preferences"); });
    console.Command(ID_PREFERENCES);
    console.NewJob(ID_NEW_SCAN);
    ui::ExpectDialog(IDD_SAVE_JOB, [](ui::Window dialog) { gallery::Check(dialog, "SaveJob"); });
    console.Command(ID_SAVE_TEMPLATE);
}

}  // namespace
