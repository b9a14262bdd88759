#include <dlgs.h>

#include "DT/agents/sql/FileSelectionDialog.h"
#include "DT/agents/sql/SqlIds.h"
#include "DT/agents/sql/SqlSelection.h"
#include "DT/agents/sql/SqlServerDialogs.h"
#include "DT/agents/sql/UndoFile.h"
#include "framework/Dpi.h"
#include "host/Host.h"
#include "tests/DT/agents/AgentFixture.h"

namespace {

constexpr char kTruncates[] = "select into, TRUNC. LOG ON CHKPT.";

struct WordCase {
    bool current;  // CDTSql2001Options, else CDTSql70Options
    int version;
    const char* database;
    const char* optionText;
    DWORD in;
    std::vector<int> clicks;
    DWORD out;
};

std::unique_ptr<CDTSqlOptionsDlg> MakeDialog(bool current, int version, SqlFiles& files) {
    if (current) {
        return std::make_unique<CDTSql2001Options>(version == 8 ? IDD_SQL2001_OPTIONS_V8 : IDD_SQL2001_OPTIONS, nullptr,
                                                   files.Head(), version);
    }
    return std::make_unique<CDTSql70Options>(version == 8 ? IDD_SQL70_OPTIONS_V8 : IDD_SQL70_OPTIONS, nullptr,
                                             files.Head(), version);
}

void ExpectWords(std::initializer_list<WordCase> cases) {
    for (const WordCase& row : cases) {
        SCOPED_TRACE(&row - cases.begin());
        SqlFiles files(row.optionText);
        const auto dialog = MakeDialog(row.current, row.version, files);
        dialog->m_databaseName = row.database;
        dialog->m_optionWord = row.in;
        Accept(*dialog, [&](ui::Window window) {
            for (const int id : row.clicks) window.Click(id);
        });
        EXPECT_EQ(dialog->m_optionWord, row.out);
        // The older dialog always builds the selection text, which clears the files under a selected group.
        const char* allData = row.current ? "111011" : "100010";
        EXPECT_EQ(files.Flags(), (row.out & 0x7F) < 2 ? allData : "000100");
    }
}

TEST(SqlOptions, WordsInAndOut) {
    ExpectWords({
        {true, 8, "db", "", 0x13C81, {}, 0x13C81},
        {true, 8, "db", "", 0x13C00, {IDC_SQL_CHECK_BEFORE}, 0x12880},
        {true, 8, "db", "", 0x12800, {IDC_SQL_CHECK_AFTER}, 0x80},
        {true, 8, "db", "", 0, {IDC_SQL_CHECK_BEFORE, IDC_SQL_SKIP_INDEXES, IDC_SQL_DIFFERENTIAL}, 0x1881},
        {true, 8, "db", "", 0, {IDC_SQL_LOG}, 0x82},
        {true, 8, "db", "", 0x2000, {IDC_SQL_LOG, IDC_SQL_LOG_NO_RECOVERY}, 0x85},
        {true, 8, "db", "", 0x2005, {}, 0x85},
        {true, 8, "db", "", 0x2005, {IDC_SQL_LOG_PLAIN, IDC_SQL_CHECK_AFTER}, 0x2082},
        {true, 8, "db", "", 0x2005, {IDC_SQL_LOG_NO_TRUNCATE, IDC_SQL_CHECK_AFTER}, 0x2084},
        {true, 7, "db", "", 0, {IDC_SQL_LOG, IDC_SQL_OLD_NO_TRUNCATE}, 0x84},
        {false, 7, "db", "", 4, {IDC_SQL_ENTIRE, IDC_SQL_LOG}, 0x82},
        {false, 8, "db", "", 0x2004, {IDC_SQL_LOG_NO_RECOVERY}, 0x2085},
    });
}

TEST(SqlOptions, BrowseGivesTheUndoFileAsTheDatabaseServerReachesIt) {
    SqlFiles files;
    const auto dialog = MakeDialog(true, 8, files);
    dialog->m_optionWord = 6;
    Accept(*dialog, [&](ui::Window window) {
        EXPECT_TRUE(dialog->GetTipControl());
        ui::ExpectSystemDialog([](ui::Window chooser) {
            chooser.SetText(chooser.Has(cmb13) ? cmb13 : edt1, R"(C:\undo.dat)");
            chooser.Click(IDOK);
        });
        window.Click(IDC_SQL_UNDO_BROWSE);
    });
    const std::string stored = files.Head()->optionText;
    EXPECT_TRUE(stored.starts_with(R"(\\)") && stored.ends_with(R"(\C$\undo.dat)")) << stored;
}

TEST(SqlOptions, NeverReturnsAMethodThatItHasDisabled) {
    ExpectWords({
        {true, 8, "db", kTruncates, 2, {}, 0x80},
        {false, 7, "db", kTruncates, 4, {}, 0x100080},
        {false, 8, "db", "", 0x100001, {}, 0x100081},
        {true, 8, "MASTER", "", 1, {}, 0x80},
        {true, 8, "Model", "", 7, {}, 0x80},
        {true, 7, "db", "", 6, {}, 0x80},
        {true, 8, "db", "", 6, {IDC_SQL_ENTIRE, IDC_SQL_LOG}, 0x82},
    });
}

TEST(SqlOptions, ASnapshotGivesTheBareMethodAndOnlyALocalUserDatabaseHasStreams) {
    for (const auto& [database, host, count] : {std::tuple{"db", "ALDER", 4}, {"db", "MAPLE", 1}, {"msdb", "", 1}}) {
        SqlFiles files;
        CDTSql2001Options dialog(IDD_SQL2001_OPTIONS_V8, nullptr, files.Head(), 8);
        dialog.m_databaseName = database;
        dialog.m_databaseHost = host;
        dialog.m_serverName = "ALDER";
        dialog.m_count = 4;
        dialog.m_optionWord = 0x1081;
        Accept(dialog, [](ui::Window window) {
            EXPECT_EQ(LabelOf(window, IDC_SQL_COUNT), "Strea&ms:");
            window.Click(IDC_SQL_USE_SNAPSHOT);
            window.Click(IDC_SQL_SNAPSHOT_COPY);
        });
        EXPECT_EQ(std::tuple(dialog.m_optionWord, dialog.m_snapshotMode, dialog.m_snapshotOption, dialog.m_count),
                  std::tuple(1ul, 1, 2, count));
    }
}

// The help button opens the dialog's topic; F1 on a control, or a right click on it, hands the help call the table of
// each control's topic in the database server's own help file.
TEST(SqlOptions, HelpOpensTheDialogsTopicAndEachControlsOwn) {
    using Topics = std::vector<std::pair<DWORD, DWORD>>;
    const auto topicsAt = [](DWORD_PTR data) {
        Topics topics;
        for (const auto* pair = reinterpret_cast<const DWORD(*)[2]>(data); (*pair)[0] != 0; ++pair) {
            topics.emplace_back((*pair)[0], (*pair)[1]);
        }
        return topics;
    };
    const Topics expected = {{1014, 0x8EF603F6},  {1015, 0x8EF603F7}, {1016, 0x8EF603F8},  {1004, 0x8EF603EC},
                             {16204, 0x8EF60401}, {1017, 0x8EF603F9}, {16207, 0x8EF603F9}, {1018, 0x8EF603FA},
                             {16205, 0x8EF603FB}, {16206, 0x8EF603FC}};
    SqlFiles files;
    CDTSql2001Options dialog(IDD_SQL2001_OPTIONS_V8, nullptr, files.Head(), 8);
    dialog.m_databaseName = "db";
    Accept(dialog, [&](ui::Window window) {
        window.Click(IDC_SQL_HELP);
        ASSERT_TRUE(host::LastHelpRequest());
        EXPECT_EQ(std::tuple(host::LastHelpRequest()->window, host::LastHelpRequest()->command,
                             host::LastHelpRequest()->data),
                  std::tuple(window.Handle(), UINT{HELP_CONTEXT}, DWORD_PTR{0x8EA9B8BA}));

        const HWND control = window.Item(IDC_SQL_DIFFERENTIAL).Handle();
        HELPINFO info{sizeof info, HELPINFO_WINDOW, IDC_SQL_DIFFERENTIAL, control};
        ::SendMessage(window.Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(std::pair(host::LastHelpRequest()->window, host::LastHelpRequest()->command),
                  std::pair(control, UINT{HELP_WM_HELP}));
        EXPECT_EQ(topicsAt(host::LastHelpRequest()->data), expected);

        ::SendMessage(window.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(-1, -1));
        EXPECT_EQ(std::pair(host::LastHelpRequest()->window, host::LastHelpRequest()->command),
                  std::pair(control, UINT{HELP_CONTEXTMENU}));
        EXPECT_EQ(topicsAt(host::LastHelpRequest()->data), expected);
    });
}

TEST(SqlOptions, AStandbyStoresTheUndoFileAsTypedIfItFits) {
    for (const auto& [current, field, selection] :
         {std::tuple{true, R"(E:\u.dat)", ""}, {false, R"(opts|E:\u.dat)", R"(/log>1 MB Log?PL|<E:\u.dat)"}}) {
        SqlFiles files("opts|old.dat");
        const auto dialog = MakeDialog(current, 8, files);
        dialog->m_optionWord = 6;
        Accept(*dialog, [&](ui::Window window) {
            EXPECT_EQ(window.Text(IDC_SQL_UNDO_FILE), "old.dat");
            window.SetText(IDC_SQL_UNDO_FILE, std::string(current ? 260 : 255, 'u'));
            ClickRefused(window, IDOK, IDS_SQL_UNDO_TOO_LONG);
            window.SetText(IDC_SQL_UNDO_FILE, "a|b");
            ClickRefused(window, IDOK, IDS_SQL_UNDO_HAS_DELIMITER);
            EXPECT_STREQ(files.Head()->optionText, "opts|old.dat");
            window.SetText(IDC_SQL_UNDO_FILE, R"(E:\u.dat)");
        });
        EXPECT_STREQ(files.Head()->optionText, field);
        EXPECT_EQ(dialog->m_selectionText, selection);
    }
}

TEST(SqlOptions, FilesNeedASelectionWhichACancelledSecondLookKeeps) {
    SqlFiles files;
    const auto dialog = MakeDialog(true, 8, files);
    Accept(*dialog, [](ui::Window window) {
        window.Click(IDC_SQL_FILES_DIFFERENTIAL);
        EXPECT_FALSE(window.IsEnabled(IDOK));
        for (const auto& [row, button] : {std::pair{2, IDOK}, {3, IDCANCEL}}) {
            ui::ExpectDialog(IDD_SQL_FILE_SELECTION, [=](ui::Window selection) {
                ClickCheckBox(selection.Item(IDC_SQLFILES_LIST), row);
                selection.Click(button);
            });
            window.Click(IDC_SQL_SELECT_FILES);
        }
    });
    EXPECT_EQ(dialog->m_optionWord, 0x87u);
    EXPECT_EQ(dialog->m_selectionText, "/f2>T2?P2|");
    EXPECT_EQ(files.Flags(), "001000");
}

TEST(SqlFileSelection, TicksLandOnTheNodesThatTheRowsShow) {
    SqlFiles files("opts|undo");
    CDTSqlFileSelDlg dialog(nullptr, files.Head());
    Accept(dialog, [&](ui::Window window) {
        const ui::Window list = window.Item(IDC_SQLFILES_LIST);
        EXPECT_EQ(list.Column(3), (std::vector<std::string>{"", "8 MB ", "", "", ""}));
        list.ClickAt({120, 30});
        for (const auto& [row, flags] : {std::pair{1, "010000"},
                                         {0, "111000"},
                                         {2, "010000"},
                                         {1, "000000"},
                                         {4, "000011"},
                                         {3, "000000"},
                                         {0, "111000"}}) {
            ClickCheckBox(list, row);
            EXPECT_EQ(files.Flags(), flags);
            EXPECT_EQ(window.IsEnabled(IDOK), files.Flags() != "000000");
        }
        for (const char* flags : {"000000", "111000"}) {
            list.Press(VK_SPACE);  // on the row clicked last
            EXPECT_EQ(files.Flags(), flags);
        }
        // A right click moves the row that Space ticks, as a left one does.
        RECT f3{};
        ListView_GetItemRect(list.Handle(), 4, &f3, LVIR_LABEL);
        const LPARAM onF3 = MAKELPARAM(f3.left + 2, (f3.top + f3.bottom) / 2);
        PostMessage(list.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, onF3);
        PostMessage(list.Handle(), WM_RBUTTONUP, 0, onF3);
        ui::Pump();
        for (const char* flags : {"111011", "111000"}) {
            list.Press(VK_SPACE);
            EXPECT_EQ(files.Flags(), flags);
        }
    });
    EXPECT_EQ(dialog.m_selectionText, R"(/G1|:G1:f1>8 MB Data?D:\f1|:G1:f2>T2?P2|<undo)");
    EXPECT_EQ(files.Flags(), "111000");
}

TEST(SqlFileSelection, RefusesANameTypeOrPathThatWouldAddAField) {
    // A delimiter anywhere in a field, also as its first character, would split the entry.
    for (const auto& [name, type, path] :
         {std::tuple{"a|b", "T2", "P2"}, {":f2", "T2", "P2"}, {"f2", "?T2", "P2"}, {"f2", "T2", "<P2"}}) {
        SqlFiles files;
        files.Head()->selected = TRUE;
        tagSQLFILELIST& file = files.nodes[2];
        CopyText(file.fileName, name);
        CopyText(file.typeText, type);
        CopyText(file.path, path);
        CDTSqlFileSelDlg dialog(nullptr, files.Head());
        ui::RunDialog(dialog, [](ui::Window window) { ClickRefused(window, IDOK, IDS_SQL_FILE_HAS_DELIMITER); });
        EXPECT_EQ(dialog.m_selectionText, "") << name << " " << type << " " << path;
    }
}

TEST(CheckList, ShortensTextsOfAnyLength) {
    ui::HostWindow window;
    CClientDC dc(&window);
    EXPECT_EQ(CListCtrlEx::MakeShortString(&dc, "short", 200, 10), "short");
    EXPECT_EQ(CListCtrlEx::MakeShortString(&dc, CString('w', 1299), 0, 10), "w...");
    const CString cut = CListCtrlEx::MakeShortString(&dc, CString('i', 1299), 2000, 10);
    EXPECT_GT(cut.GetLength(), 260);
    EXPECT_EQ(cut.Right(4), "i...");
}

TEST(UndoFile, AFixedDriveIsReachedThroughItsAdministrativeShare) {
    char machine[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof machine;
    GetComputerNameA(machine, &size);
    EXPECT_EQ(ToNetworkPath(R"(C:\u.dat)").value(), FormatString(R"(\\%s\C$\u.dat)", machine));
    EXPECT_EQ(ToNetworkPath(R"(\\m\s\u.dat)").value(), R"(\\m\s\u.dat)");
    EXPECT_FALSE(ToNetworkPath(R"(Q:\u.dat)"));
}

}  // namespace

namespace {

// How far right of `left` the first pixel in the middle of the row is that is not the list's background.
int InkAfter(CListCtrl& list, int row, int left) {
    CRect bounds;
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    CClientDC dc(&list);
    const COLORREF background = list.GetBkColor();
    for (int x = left; x < bounds.right; ++x) {
        for (int y = bounds.top + 1; y < bounds.bottom - 1; ++y) {
            if (dc.GetPixel(x, y) != background) return x - left;
        }
    }
    return -1;
}

// The first and the last line of the row that hold a pixel in [left, right) that is not the list's background.
std::pair<int, int> InkLines(CListCtrl& list, int row, int left, int right) {
    CRect bounds;
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    CClientDC dc(&list);
    std::pair<int, int> lines{bounds.bottom, bounds.top - 1};
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (dc.GetPixel(x, y) == list.GetBkColor()) continue;
            lines = {std::min<int>(lines.first, y), y};
            break;
        }
    }
    return lines;
}

// The selected row is marked across its texts: in the highlight while the list has the focus, in the colour of a
// button's face while another control has it.
TEST(SqlFileSelection, TheSelectedRowShowsWhetherTheListHasTheFocus) {
    SqlFiles files;
    CDTSqlFileSelDlg dialog(nullptr, files.Head());
    ui::RunDialog(dialog, [&](ui::Window window) {
        auto& list = dynamic_cast<CListCtrl&>(*CWnd::FromHandle(window.Item(IDC_SQLFILES_LIST).Handle()));
        // Only what is waiting is painted, so that a row that nobody repaints keeps its old marks.
        const auto colourAtTheEndOf = [&](int row) {
            ui::Pump();
            list.UpdateWindow();
            CRect bounds;
            list.GetItemRect(row, &bounds, LVIR_BOUNDS);
            return CClientDC(&list).GetPixel(bounds.right - 2, bounds.CenterPoint().y);
        };
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        ASSERT_NE(highlight, GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(colourAtTheEndOf(0), highlight);
        EXPECT_EQ(colourAtTheEndOf(1), list.GetBkColor());
        window.Press(VK_TAB);
        EXPECT_FALSE(window.HasFocus(IDC_SQLFILES_LIST));
        EXPECT_EQ(colourAtTheEndOf(0), GetSysColor(COLOR_BTNFACE));
        window.Press(VK_TAB, {VK_SHIFT});
        EXPECT_TRUE(window.HasFocus(IDC_SQLFILES_LIST));
        EXPECT_EQ(colourAtTheEndOf(0), highlight);
    });
}

// In the gallery, so that it runs at more than one density.
TEST(Gallery, SqlFileListKeepsItsSpacingAtTheDensity) {
    // How far the tick box, the file's picture and the texts stand from their columns' left edges, in insets written
    // for 96 dpi. A text stands an inset inside a cell that starts an inset in; each inset is rounded at the density
    // by itself, so that two of them may be a pixel wider than the sum rounded once.
    struct Gap {
        int inset;
        int count;
    };
    constexpr Gap kGaps[] = {{4, 1}, {3, 1}, {10, 2}, {10, 2}, {10, 2}};
    SqlFiles files;
    CDTSqlFileSelDlg dialog(nullptr, files.Head());
    ui::RunDialog(dialog, [&](ui::Window window) {
        auto& list = dynamic_cast<CListCtrl&>(*CWnd::FromHandle(window.Item(IDC_SQLFILES_LIST).Handle()));
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const int dpi = DpiOf(list.m_hWnd);
        int left = 0;
        for (int column = 0; column < std::ssize(kGaps); left += list.GetColumnWidth(column++)) {
            const int gap = kGaps[column].count * ScaleForDpi(kGaps[column].inset, dpi);
            // A glyph or a picture may leave a pixel blank before its first ink, but none stands closer to the edge.
            const int ink = InkAfter(list, 1, left);
            EXPECT_TRUE(ink == gap || ink == gap + 1) << "column " << column << ": ink at " << ink << ", gap " << gap;
        }
        // A group has neither a size nor a path: nothing stands right of its name.
        EXPECT_EQ(InkAfter(list, 3, list.GetColumnWidth(0) + list.GetColumnWidth(1) + list.GetColumnWidth(2)), -1);
        CRect row;
        list.GetItemRect(1, &row, LVIR_BOUNDS);
        const auto [top, bottom] = InkLines(list, 1, 0, list.GetColumnWidth(0));
        // The box stands in the middle of a row that is taller than its picture, as the texts do: the centres, as sums,
        // lie within a pixel of each other.
        EXPECT_NEAR(top + bottom, row.top + row.bottom - 1, 2);
    });
}

}  // namespace
