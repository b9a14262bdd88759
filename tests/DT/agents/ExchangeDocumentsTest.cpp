/*
 * Checks the mail document dialogs and the data they edit: the backup filter as rules and as
 * profile entries, the three pages of its dialog, the backup method with its date, the restore
 * options packed into a message record, and the text of the browse filter. Dialog tests run a
 * script on the live window and then look at the object that was handed in, so that accepting,
 * refusing and closing are judged by what the caller gets. Tests of the stored default create a
 * CWinApp with a registry key first, because the profile is read and written through it.
 */
#include "DT/agents/dbaexsis/BackupOptionsDialog.h"
#include "DT/agents/dbaexsis/BrowseFilterDialog.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/dbaexsis/FilterDialog.h"
#include "DT/agents/dbaexsis/RestoreDialog.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/common/HeldPassword.h"
#include "DT/common/filters/FilterList.h"
#include "DT/platform/PackedFilter.h"
#include "tests/DT/agents/AgentFixture.h"
#include "tests/support/Tips.h"

namespace {

using namespace DBAEXSIS;
using Texts = std::vector<std::string>;

// The method that the tree library hands over for a database that takes the method of the job.
constexpr int kJobsMethod = 0x10000000;

// A filter with each field filled. Its mask 0b101 is 5 in decimal: it travels as the rules "D 1"
// and "D 3", and as the 5 in front of the folder entry in the profile.
CBackupFilter FullFilter() {
    return {{"John Smith", "5"}, {"Marketing"}, 0b101, {"*.mp3"}, 2048};
}

TEST(BackupFilter, TravelsAsRulesAndComesBack) {
    CDTFilterList list;
    FullFilter().BuildFilter(&list);
    Texts texts;
    for (const FilterRule& rule : list.GetRules()) {
        EXPECT_EQ(std::pair(rule.m_nCondition, rule.m_nVariable), std::pair(1, 1));
        texts.push_back(rule.m_strText.Str());
    }
    // One rule for each pattern, led by a letter for its kind. Default folders are numbered from
    // 1, so bits 0 and 2 of the mask become 1 and 3.
    EXPECT_EQ(texts, (Texts{"M John Smith", "M 5", "F Marketing", "D 1", "D 3", "A *.mp3", "S 2048"}));

    // None of these may change the filter: 0 and -4 are below the first folder, 32 is above the
    // accepted range, X is no known kind, and the last has a letter but no text.
    for (const char* ignored : {"D 0", "D 32", "D -4", "X y", "M"}) {
        list.Add(std::make_unique<CDTFilterData>(1, 1, ignored, 0, 0, 0, 0, 0, 0));
    }
    // Differs from the rules above in its second number, so its leading M must not be read as a
    // mailbox.
    list.Add(std::make_unique<CDTFilterData>(1, 0, "M a file pattern", 0, 0, 0, 0, 0, 0));
    CBackupFilter loaded;
    loaded.Load(&list);
    // Equality with the full filter shows both that its own rules were read back and that the six
    // extra ones left no trace.
    EXPECT_EQ(loaded, FullFilter());
}

TEST(BackupFilter, TheDefaultIsKeptInTheProfile) {
    // Has to exist, with its registry key set, before the filter is saved or loaded.
    CWinApp application("Test");
    application.SetRegistryKey("Quenmoor");
    FullFilter().Save();
    // Patterns are separated by a tab, which leaves the space inside a name intact.
    EXPECT_EQ(application.GetProfileString(R"(DBAEXSIS\BackupFilter)", "Mailbox"), "John Smith\t5");
    EXPECT_EQ(application.GetProfileString(R"(DBAEXSIS\BackupFilter)", "Folder"), "5 Marketing");
    CBackupFilter loaded;
    // Without a rule list, Load takes the default from the profile.
    loaded.Load(nullptr);
    EXPECT_EQ(loaded, FullFilter());

    // A number counts as the mask only when a pattern follows it. Alone, the 5 is a folder
    // pattern, and the mask becomes -1, its value when no default folders are set.
    application.WriteProfileString(R"(DBAEXSIS\BackupFilter)", "Folder", "5");
    loaded.LoadDefFilter();
    EXPECT_EQ(loaded.m_defaultFolderMask, -1);
    EXPECT_EQ(loaded.m_folderPatterns, CBackupFilter::Patterns{"5"});
}

// A digit for each row of a list with tick boxes.
std::string Ticks(ui::Window list) {
    std::string ticks;
    for (int row = 0; row < ListView_GetItemCount(list.Handle()); ++row) {
        ticks += ListView_GetCheckState(list.Handle(), row) ? '1' : '0';
    }
    return ticks;
}

TEST(BackupFilterDialog, EveryWayOfAcceptingKeepsAllThreePages) {
    // The dialog's own OK button and the standard IDOK must both collect all three pages, so one
    // expected filter serves for both.
    for (const UINT accept : {IDC_EXCHANGE_OK, IDOK}) {
        CBackupFilter filter{{"a", "b", "c", "d"}, {}, -1, {}, -1};
        CBackupFilterDlg dialog(&filter, nullptr);
        ui::RunDialog(dialog, [&](ui::Window window) {
            // A removed pattern leaves the one before it selected, or the last one when it was the first.
            window.Select(IDC_EXFILTER_PATTERNS, 0);
            // Removing a, the first of four, leaves b, c and d with d selected at 2. Removing d
            // then leaves b and c with c selected at 1.
            for (const auto& [left, selected] : {std::pair{"d", 2}, {"c", 1}}) {
                window.Click(IDC_EXFILTER_REMOVE);
                EXPECT_EQ(window.Text(IDC_EXFILTER_PATTERN), left);
                EXPECT_EQ(window.Selection(IDC_EXFILTER_PATTERNS), selected);
            }
            // The delimiter is refused inside the pattern and also as its first character.
            for (const char* delimited : {"x;y", ";y"}) {
                window.Type(IDC_EXFILTER_PATTERN, delimited);
                ClickRefused(window, IDC_EXFILTER_ADD, IDS_EXFILTER_PATTERN_HAS_DELIMITER);
            }

            window.Select(IDC_EXFILTER_TABS, 1);
            EXPECT_TRUE(window.HasFocus(IDC_EXFILTER_PATTERN));  // the page shown takes the focus at its first stop
            window.Type(IDC_EXFILTER_PATTERN, "Drafts");
            PostMessage(window.Item(IDC_EXFILTER_PATTERN).Handle(), WM_SYSKEYDOWN, 'A', 0);
            ui::Pump();
            ui::PressWithAlt('X');  // a letter that the dialog does not take for itself goes to the page
            EXPECT_TRUE(window.IsChecked(IDC_EXFILTER_EXCLUDE_FOLDERS));
            window.Check(IDC_EXFILTER_EXCLUDE_FOLDERS);
            ClickCheckBox(window.Item(IDC_EXFILTER_FOLDERS), 1);
            // Row 1 corresponds to bit 1 of the mask, which is why the filter ends with 0b10.
            EXPECT_EQ(Ticks(window.Item(IDC_EXFILTER_FOLDERS)), "0100000000");
            ClickCheckBox(window.Item(IDC_EXFILTER_FOLDERS), 3);
            EXPECT_EQ(Ticks(window.Item(IDC_EXFILTER_FOLDERS)), "0101000000");
            ClickCheckBox(window.Item(IDC_EXFILTER_FOLDERS), 3);  // a second click takes the tick off again
            EXPECT_EQ(Ticks(window.Item(IDC_EXFILTER_FOLDERS)), "0100000000");

            window.Select(IDC_EXFILTER_TABS, 2);
            window.Check(IDC_EXFILTER_USE_MAX_SIZE);
            window.SetText(IDC_EXFILTER_MAX_SIZE, "99999");
            // Sent as a command with the id, so the same line works for IDOK and for the button's
            // own id.
            window.Command(accept);
        });
        EXPECT_EQ(filter, (CBackupFilter{{"b", "c"}, {"Drafts"}, 0b10, {}, 34464}));
    }
}

TEST(BackupFilterDialog, SetDefaultStoresThePagesAndWaitsForTheNextChange) {
    CWinApp application("Test");
    application.SetRegistryKey("Quenmoor");
    CBackupFilter filter{{"a"}, {}, -1, {}, -1};
    CBackupFilterDlg dialog(&filter, nullptr);
    ui::RunDialog(dialog, [](ui::Window window) {
        window.Type(IDC_EXFILTER_PATTERN, "b");
        window.Click(IDC_EXFILTER_ADD);
        // Writes the pages as they stand to the profile and disables itself until something
        // changes again.
        window.Click(IDC_EXFILTER_SET_DEFAULT);
        EXPECT_FALSE(window.IsEnabled(IDC_EXFILTER_SET_DEFAULT));
        window.Select(IDC_EXFILTER_PATTERNS, 0);
        window.Click(IDC_EXFILTER_REMOVE);
        EXPECT_TRUE(window.IsEnabled(IDC_EXFILTER_SET_DEFAULT));
    });
    // The entry still has both patterns, because the removal of a came after the default was
    // stored.
    EXPECT_EQ(application.GetProfileString(R"(DBAEXSIS\BackupFilter)", "Mailbox"), "a\tb");
    // Storing the default is separate from accepting: the caller's filter does not receive the b.
    EXPECT_EQ(filter.m_mailboxPatterns, CBackupFilter::Patterns{"a"});
}

// The middle line of what a row's tick box draws, in half pixels from the row's top.
int TwiceTheMiddleOfTheBox(HWND folders, const CRect& row) {
    int boxRoom = 0;
    int boxRoomHeight = 0;
    // The state image list holds the tick boxes, so its icon width tells how far from the row's
    // left edge a box can reach.
    ImageList_GetIconSize(ListView_GetImageList(folders, LVSIL_STATE), &boxRoom, &boxRoomHeight);
    const HDC dc = ::GetDC(folders);
    const COLORREF background = ListView_GetBkColor(folders);
    int top = -1;
    int bottom = -1;
    for (int y = row.top; y < row.bottom; ++y) {
        for (int x = row.left; x < row.left + boxRoom; ++x) {
            // Whatever differs from the list's background counts as part of the box.
            if (::GetPixel(dc, x, y) == background) continue;
            if (top < 0) top = y;
            // One past the last drawn line, so that top and bottom enclose the box as a
            // rectangle's edges do.
            bottom = y + 1;
        }
    }
    ::ReleaseDC(folders, dc);
    return top < 0 ? -1 : top + bottom - 2 * row.top;
}

// At every density the ten folders stand in two columns of five that share the width, each tick box in the middle of
// its row.
TEST(Gallery, ExchangeDefaultFolders) {
    CBackupFilter filter = FullFilter();
    CBackupFilterDlg dialog(&filter, nullptr);
    ui::RunDialog(dialog, [](ui::Window window) {
        // Leaves the folder page and comes back to it, so the layout is checked after a change of
        // page and not just on first display.
        for (const int tab : {0, 1, 2, 1}) window.Select(IDC_EXFILTER_TABS, tab);
        const HWND folders = window.Item(IDC_EXFILTER_FOLDERS).Handle();
        // Painted at once, because the boxes are measured from the pixels on the screen.
        RedrawWindow(folders, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CRect client;
        GetClientRect(folders, &client);
        const int count = ListView_GetItemCount(folders);
        ASSERT_EQ(count, 10);
        const int half = client.Width() / 2;
        for (int row = 0; row < count; ++row) {
            CRect item;
            ListView_GetItemRect(folders, row, &item, LVIR_BOUNDS);
            const bool inside = item.left >= client.left && item.top >= client.top && item.right <= client.right &&
                                item.bottom <= client.bottom;
            EXPECT_TRUE(inside) << "folder " << row;
            // Rows 0 to 4 fill the left column and rows 5 to 9 the right one.
            EXPECT_EQ(item.left, row < 5 ? 0 : half) << "folder " << row;
            EXPECT_EQ(item.Width(), half) << "folder " << row;
            CRect first;
            // The row of the left column at the same height: row 7 is compared with row 2.
            ListView_GetItemRect(folders, row % 5, &first, LVIR_BOUNDS);
            EXPECT_EQ(item.top, first.top) << "folder " << row;
            const int twiceTheMiddle = TwiceTheMiddleOfTheBox(folders, item);
            // Both sides are doubled, so a difference of 2 is one pixel. The -1 for a box that was
            // not drawn fails here as well.
            EXPECT_LE(std::abs(twiceTheMiddle - item.Height()), 2) << "folder " << row << " in " << item.Height();
        }
        EXPECT_FALSE(GetWindowLong(folders, GWL_STYLE) & WS_HSCROLL);
        window.Click(IDC_EXCHANGE_OK);
    });
}

TEST(BackupFilterDialog, ARefusedPageChangesNothing) {
    CBackupFilter filter = FullFilter();
    CBackupFilterDlg dialog(&filter, nullptr);
    ui::RunDialog(dialog, [](ui::Window window) {
        window.Select(IDC_EXFILTER_PATTERNS, 0);
        window.Click(IDC_EXFILTER_REMOVE);
        window.Select(IDC_EXFILTER_TABS, 2);
        // One character more than the 64 that the message names.
        window.SetText(IDC_EXFILTER_PATTERN, std::string(65, 'x'));
        ui::ExpectMessage("64");
        window.Click(IDC_EXCHANGE_OK);
    });
    // The pattern removed on the first page is back too: nothing reaches the caller's filter until
    // all pages have passed.
    EXPECT_EQ(filter, FullFilter());
}

TEST(DocumentBackupOptions, TheResultCodeFollowsTypeAndDirection) {
    // By date the code is 8 for direction 0 and 7 for direction 1; by count it is 31 and 30. Each
    // row opens on the code that the row before produced, so each code is tested both on the way
    // in and on the way out.
    for (const auto& [in, type, direction, out] : {std::tuple{7, IDC_EXBACKUP_BY_DATE, 0, 8},
                                                   {8, IDC_EXBACKUP_BY_COUNT, 0, 31},
                                                   {31, IDC_EXBACKUP_BY_COUNT, 1, 30},
                                                   {30, IDC_EXBACKUP_BY_DATE, 1, 7}}) {
        CBackupOptionsDlg dialog(nullptr, 2, CTime(2026, 3, 4, 0, 0, 0), in, 14, TRUE);
        Accept(dialog, [&](ui::Window window) {
            // The direction shown on opening follows from the incoming code alone: 8 and 31 select
            // entry 0, 7 and 30 entry 1.
            EXPECT_EQ(window.Selection(IDC_EXBACKUP_DIRECTION), in == 8 || in == 31 ? 0 : 1);
            window.Click(type);
            window.Select(IDC_EXBACKUP_DIRECTION, direction);
        });
        EXPECT_EQ(std::tuple(dialog.m_resultCode, dialog.m_dayCount, dialog.m_purge, dialog.m_date.GetDay()),
                  std::tuple(out, 14u, TRUE, 4));
    }
    // The method of the job disables the radios and comes back as the global flag, with a plain
    // method 0 and not the large number.
    CBackupOptionsDlg global(nullptr, kJobsMethod, CTime::GetCurrentTime());
    Accept(global, [](ui::Window window) { EXPECT_FALSE(window.IsEnabled(IDC_EXBACKUP_FULL)); });
    EXPECT_EQ(std::tuple(global.m_useGlobal, global.m_method, global.m_comboIndex), std::tuple(TRUE, 0, 0));
}

// The links open the topic of the dialog's Help. A dialog for each tip: following a link leaves the dialog inactive,
// and a tip of a table shows only in an active window.
TEST(DocumentBackupOptions, EachMethodHasATipThatLinksToTheHelpOfTheDialog) {
    for (const auto& [id, text] : {std::pair{IDC_EXBACKUP_FULL, IDS_EXBACKUP_TIP_FULL},
                                   {IDC_EXBACKUP_INCREMENTAL, IDS_EXBACKUP_TIP_INCREMENTAL},
                                   {IDC_EXBACKUP_TIME_BASED, IDS_EXBACKUP_TIP_TIME_BASED},
                                   {IDC_EXBACKUP_DIFFERENTIAL, IDS_SQL_TIP_DIFFERENTIAL}}) {
        CBackupOptionsDlg dialog(nullptr, 0, CTime::GetCurrentTime());
        Accept(dialog, [&](ui::Window window) {
            // A failed assertion leaves the script here, before the pointer is dereferenced, and
            // Accept still closes the dialog.
            ASSERT_TRUE(dialog.GetTipControl());
            CTipLinkBase& tip = *dialog.GetTipControl();
            EXPECT_EQ(tips::LinkedTopic(window.Item(id), tip), 131177u) << id;
            EXPECT_EQ(tip.GetWindowText(), LoadText(text)) << id;
        });
    }
}

TEST(DocumentBackupOptions, OnlyTheTimeBasedMethodOpensItsGroupAndLeavingItDropsThePurge) {
    CBackupOptionsDlg dialog(nullptr, 0, CTime(2026, 3, 4, 0, 0, 0), 7, 14, FALSE);
    Accept(dialog, [](ui::Window window) {
        EXPECT_FALSE(window.IsEnabled(IDC_EXBACKUP_PURGE));
        window.Click(IDC_EXBACKUP_TIME_BASED);
        EXPECT_TRUE(window.IsEnabled(IDC_EXBACKUP_DATE));
        // The time based method opens the date, but the day count stays closed while the purge is
        // not ticked.
        EXPECT_FALSE(window.IsEnabled(IDC_EXBACKUP_DAYS));
        window.Click(IDC_EXBACKUP_PURGE);
        // A date that the job could not hold is no reason to refuse once the method no longer uses it.
        const SYSTEMTIME beyond{2040, 6, 0, 1, 12, 0, 0, 0};
        DateTime_SetSystemtime(window.Item(IDC_EXBACKUP_DATE).Handle(), GDT_VALID, &beyond);
        window.Click(IDC_EXBACKUP_DIFFERENTIAL);
        EXPECT_FALSE(window.IsEnabled(IDC_EXBACKUP_DATE) || window.IsEnabled(IDC_EXBACKUP_PURGE));
        EXPECT_FALSE(window.IsChecked(IDC_EXBACKUP_PURGE));
    });
    // Method 3 is the differential one. The year is still 2026: the date set in the control was
    // dropped along with the method.
    EXPECT_EQ(std::tuple(dialog.m_method, dialog.m_purge, dialog.m_date.GetYear()), std::tuple(3, FALSE, 2026));
}

TEST(RestoreOptions, RepackingReplacesFlagsAndPassword) {
    CRestoreLocalData copy;
    {
        CRestoreLocalData data;
        data.SetMessageRecord(std::make_unique<_tagKSDB_MsgRec>());
        // The record has to outlive the object it was set in, since it is used through the copy
        // after this block ends.
        copy = data;
    }
    _tagKSDB_MsgRec* record = copy;
    // The same record is packed four times, so anything left from an earlier round would show. In
    // the first row the three switches give 0x1, 0x2 and 0x4 and the choice 1 gives 0x10, together
    // 0x17. Choices 2 and 3 give 0x20 and 0x40. The third row has a password but its second switch
    // is off, so no password rule is made.
    for (const auto& [options, flags, rule] : {std::tuple{RestoreOptionsStruct{1, 1, "old", 1, 1}, 0x17u, "P old"},
                                               {{1, 1, "new pw", 0, 3}, 0x43, "P new pw"},
                                               {{1, 0, "kept", 0, 2}, 0x21, ""},
                                               {{0, 0, "", 0, -1}, 0x08, ""}}) {
        options.Package(record);
        EXPECT_EQ(record->extension->flags, flags);
        // Asserted before the list is read: a rule is expected exactly when the row names one, and
        // the old rule must be replaced and not joined by a second.
        ASSERT_EQ(record->filterCount, *rule ? 1u : 0u);
        EXPECT_STREQ(record->filters ? static_cast<tagKSFILTER_DIR*>(record->filters)->patterns : "", rule);
    }
}

TEST(RestoreOptionsDialog, HoldsThePageUntilThePasswordsAgree) {
    RestoreOptionsStruct options{1, 1, "held", 0, -1};
    CRestoreOptionsDlg dialog(&options, nullptr);
    ui::RunDialog(dialog, [](ui::Window window) {
        // The placeholder stands in both boxes for the password that came in, so an untouched page
        // agrees with itself.
        EXPECT_EQ(window.Text(IDC_EXRESTORE_CONFIRMATION), kPasswordPlaceholder);
        // Only the first box changes, so the page cannot be left. The complaint is about the
        // difference and not the semicolon: agreement is checked first.
        window.Type(IDC_EXRESTORE_PASSWORD, "a;b");
        ui::ExpectMessage(IDS_EXRESTORE_PASSWORDS_DIFFER);
        // By mouse: Wine moves a tab control's selection on TCM_SETCURFOCUS even when the change is refused.
        const ui::Window tabs = window.Item(IDC_EXRESTORE_TABS);
        RECT second{};
        TabCtrl_GetItemRect(tabs.Handle(), 1, &second);
        tabs.ClickAt({second.left + 5, second.top + 5});
        EXPECT_EQ(window.Selection(IDC_EXRESTORE_TABS), 0);
        window.Type(IDC_EXRESTORE_CONFIRMATION, "a;b");
        ClickRefused(window, IDC_EXCHANGE_OK, IDS_EXRESTORE_PASSWORD_HAS_DELIMITER);
        // Windows takes a password of up to 256 characters.
        for (const int id : {IDC_EXRESTORE_PASSWORD, IDC_EXRESTORE_CONFIRMATION})
            window.SetText(id, std::string(257, 'p'));
        // The two boxes agree and hold no delimiter now, so the length is what is refused: 257
        // characters against 256.
        ui::ExpectMessage("256");
        window.Click(IDC_EXCHANGE_OK);
        for (const int id : {IDC_EXRESTORE_PASSWORD, IDC_EXRESTORE_CONFIRMATION}) window.Type(id, "new");
        window.Select(IDC_EXRESTORE_TABS, 1);
        window.Click(IDC_EXRESTORE_COPY);
        window.Command(IDOK);
    });
    // The copy radio is choice 2, and the password is the one that finally passed the checks.
    EXPECT_EQ(options, (RestoreOptionsStruct{1, 1, "new", 0, 2}));

    CRestoreOptionsDlg again(&options, nullptr);
    ui::RunDialog(again, [](ui::Window window) {
        // Clearing this box also clears the second switch and the password, while the choice 2
        // made earlier stays.
        window.Check(IDC_EXRESTORE_CREATE_MAILBOXES, false);
        window.Click(IDC_EXCHANGE_OK);
    });
    EXPECT_EQ(options, (RestoreOptionsStruct{0, 0, "", 0, 2}));

    // Typed back over another password, the placeholder stands again for the one that came in.
    RestoreOptionsStruct kept{1, 1, "held", 0, -1};
    CRestoreOptionsDlg back(&kept, nullptr);
    ui::RunDialog(back, [](ui::Window window) {
        window.Type(IDC_EXRESTORE_PASSWORD, "other");
        // The confirmation still holds the placeholder, which does not match the new text.
        ClickRefused(window, IDC_EXCHANGE_OK, IDS_EXRESTORE_PASSWORDS_DIFFER);
        window.Type(IDC_EXRESTORE_PASSWORD, kPasswordPlaceholder);
        window.Click(IDC_EXCHANGE_OK);
    });
    EXPECT_EQ(kept.password, "held");
}

TEST(BrowseFilter, BuildsItsTextAndStoresTheLimit) {
    CBrowseFilterDlg dialog(nullptr, 50);
    // The 50 handed in becomes the end of the range, as the filter text shows below, while the
    // limit is 1000.
    EXPECT_EQ(dialog.m_limit, 1000u);
    Accept(dialog, [](ui::Window window) {
        window.Check(IDC_EXBROWSE_USE_PATTERN);
        window.Check(IDC_EXBROWSE_USE_RANGE);
        window.Check(IDC_EXBROWSE_USE_LIMIT, false);
        // The bell character separates the parts of the filter text. Inside a pattern it would
        // make the rest read as a second range, so it is refused.
        window.SetText(IDC_EXBROWSE_PATTERN, "a\aC=1-2");
        ClickRefused(window, IDOK, IDS_EXBROWSE_PATTERN_HAS_DELIMITER);
        window.SetText(IDC_EXBROWSE_PATTERN, "abc");
        // The range still ends at 50, so a start of 60 is refused. The message contains 61, one
        // more than the start.
        window.Type(IDC_EXBROWSE_FROM, "60");
        ui::ExpectMessage("61");
        window.Click(IDOK);
        window.Type(IDC_EXBROWSE_FROM, "1");
    });
    // The pattern comes first, then the range. Clearing the pattern switch removes its part
    // together with the separator.
    EXPECT_EQ(dialog.GetFilter(), "F=abc\aC=1-50");
    dialog.m_usePattern = FALSE;
    EXPECT_EQ(dialog.GetFilter(), "C=1-50");
    // Asked of the class and not of this dialog: the limit box cleared above has been stored for
    // later dialogs.
    EXPECT_FALSE(CBrowseFilterDlg::IsBrowsingFilterEnabled());
}

}  // namespace
