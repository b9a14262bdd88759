// A job window moved to another server becomes that server's window. For each kind of job and each move between the
// three servers, the moved window must show what a new window of its kind shows there, tab by tab and page by page,
// and queue the same record for the same choices. A move that is refused or cancelled changes nothing.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "DT/common/filters/FilterList.h"
#include "DT/common/filters/FilterPack.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/info/ReportList.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/options/filters/FilterPageIds.h"
#include "DT/platform/ColList.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/Preferences.h"
#include "DT/platform/RestoreDialogs.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/ServerInfo.h"
#include "console/jobs/JobKind.h"
#include "host/backup/BackupPageControls.h"
#include "host/site/Faults.h"
#include "tests/support/Holdings.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"
#include "tests/support/TreePaths.h"

namespace {

constexpr UINT kConfirmPurge = 3873;
constexpr SYSTEMTIME kLater{2031, 5, 0, 17, 22, 30, 15, 0};
constexpr const char* kServers[] = {kWindowsServer, kNetWareServer, kUnixServer};

// A device group of each server's tape server.
const std::map<std::string, const char*> kGroups{
    {kWindowsServer, "LIBRARY"}, {kNetWareServer, "SINGLE"}, {kUnixServer, "EAST"}};

ServerType TypeOf(const std::string& server) {
    if (server == kNetWareServer) return ServerType::NetWare;
    return server == kUnixServer ? ServerType::Unix : ServerType::Windows;
}

std::string ClassOf(HWND window) {
    char name[128] = "";
    ::GetClassName(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    char text[512] = "";
    ::GetWindowText(window, text, sizeof text);
    return text;
}

std::string ItemText(HWND box, UINT getLength, UINT getText, int index) {
    const auto length = ::SendMessage(box, getLength, index, 0);
    if (length < 0) return "?";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::SendMessage(box, getText, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The labels of a tree control, as far as it is expanded, with their tick images and the selection.
void DescribeTree(HWND tree, HTREEITEM parent, const std::string& indent, std::string& out) {
    const HTREEITEM selected = TreeView_GetSelection(tree);
    for (HTREEITEM item = TreeView_GetChild(tree, parent); item; item = TreeView_GetNextSibling(tree, item)) {
        char label[260] = "";
        TVITEM data{};
        data.mask = TVIF_TEXT | TVIF_STATE;
        data.hItem = item;
        data.pszText = label;
        data.cchTextMax = sizeof label;
        data.stateMask = TVIS_EXPANDED | TVIS_STATEIMAGEMASK;
        TreeView_GetItem(tree, &data);
        out += indent + label + FormatString(" tick%u", (data.state & TVIS_STATEIMAGEMASK) >> 12).Str() +
               (item == selected ? " selected" : "") + "\n";
        if (data.state & TVIS_EXPANDED) DescribeTree(tree, item, indent + "  ", out);
    }
}

// What a window shows of itself: its kind, text, state and, for a list of choices, the choices.
std::string DescribeOne(HWND window) {
    const std::string kind = ClassOf(window);
    // A time picker that is off shows the time of day.
    const std::string text = kind == DATETIMEPICK_CLASS ? "" : TextOf(window);
    std::string line = kind + FormatString(" #%d ", ::GetDlgCtrlID(window)).Str() + '"' + text + '"';
    if (!::IsWindowEnabled(window)) line += " disabled";
    if (kind == "Button")
        line += FormatString(" check%d", static_cast<int>(::SendMessage(window, BM_GETCHECK, 0, 0))).Str();
    if (kind == "ComboBox" || kind == "ListBox") {
        const bool combo = kind == "ComboBox";
        const int count = static_cast<int>(::SendMessage(window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        line += FormatString(" choice%d [",
                             static_cast<int>(::SendMessage(window, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0)))
                    .Str();
        for (int index = 0; index < count; ++index) {
            line += (index ? "|" : "") + (combo ? ItemText(window, CB_GETLBTEXTLEN, CB_GETLBTEXT, index)
                                                : ItemText(window, LB_GETTEXTLEN, LB_GETTEXT, index));
        }
        line += "]";
    }
    if (kind == WC_TABCONTROL) line += FormatString(" tab%d", TabCtrl_GetCurSel(window)).Str();
    if (kind == WC_LISTVIEW) {
        const ui::Window list(window);
        line += " [";
        for (const std::string& text : list.Column()) line += text + "|";
        line += "]";
    }
    if (kind == WC_TREEVIEW) {
        std::string tree;
        DescribeTree(window, TVI_ROOT, "    ", tree);
        line += "\n" + tree;
    }
    return line;
}

// Every visible window below the root, each under the kinds and ids of the windows on its way, in an order that does
// not depend on the order in which they were made.
std::string Describe(HWND root) {
    std::vector<std::string> lines;
    const auto walk = [&](const auto& self, HWND parent, const std::string& way) -> void {
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            const std::string place = way + "/" + ClassOf(child) + FormatString("#%d", ::GetDlgCtrlID(child)).Str();
            lines.push_back(place + ": " + DescribeOne(child));
            self(self, child, place);
        }
    };
    walk(walk, root, "");
    std::ranges::sort(lines);
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// The lines that only one of the two descriptions has, each marked with the window that has it.
std::string Differences(const std::string& moved, const std::string& fresh) {
    const auto lines = [](const std::string& text) {
        std::multiset<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) all.insert(line);
        return all;
    };
    const std::multiset<std::string> movedLines = lines(moved);
    const std::multiset<std::string> freshLines = lines(fresh);
    std::vector<std::string> onlyMoved;
    std::vector<std::string> onlyFresh;
    std::ranges::set_difference(movedLines, freshLines, std::back_inserter(onlyMoved));
    std::ranges::set_difference(freshLines, movedLines, std::back_inserter(onlyFresh));
    std::string out;
    for (const std::string& line : onlyMoved) out += "moved: " + line + "\n";
    for (const std::string& line : onlyFresh) out += "new:   " + line + "\n";
    return out;
}

class ServerChange : public JobFixture, public testing::WithParamInterface<UINT> {
protected:
    // The library display filter hides the empty slots, which the status bar says only where a server has libraries:
    // the NetWare server has none here.
    void SetUp() override {
        m_file = sandbox::WriteFile("moved\\notes.txt", "kept");
        ChangeSite([](auto& site) { site["tapeServers"][kNetWareServer]["changerSupport"] = false; });
        Frame().GetDMFilter()->empty = 1;
    }

    // What the console's status bar says of the library display filter.
    std::string FilterStatus() {
        const HWND bar = ::FindWindowEx(Frame().m_hWnd, nullptr, STATUSCLASSNAME, nullptr);
        char text[256] = "";
        if (LOWORD(::SendMessage(bar, SB_GETTEXTLENGTH, kFilterPane, 0)) < sizeof text) {
            ::SendMessage(bar, SB_GETTEXT, kFilterPane, reinterpret_cast<LPARAM>(text));
        }
        return text;
    }
    static constexpr int kFilterPane = 1;

    // The custom repeat rule, where the window lets the operator choose a rule.
    static void ChooseCustomRule(ManagerJobWindow& job) {
        ScheduleTab(job);
        const ui::Window page(*job.GetSchWnd()->GetCustomPage());
        if (job.GetSchWnd()->GetMode() != CSchWnd::kCustom || !page.IsEnabled(IDC_SCHEDULE_RULE)) return;
        page.Select(IDC_SCHEDULE_RULE, static_cast<int>(page.Choices(IDC_SCHEDULE_RULE).size()) - 1);
    }

    static RepeatRule RuleOf(ManagerJobWindow& job) { return job.GetSchWnd()->GetCustomPage()->m_methodIndex; }

    // A report list fills a moment after its tree's selection, later still on a busy machine.
    static void WaitForTheListsToFill(ManagerJobWindow& job) {
        ui::WaitUntil([&] {
            return std::ranges::none_of(ui::Window(job).Descendants(), [](const ui::Window& window) {
                const auto* const list = dynamic_cast<const CListCtrlView*>(CWnd::FromHandlePermanent(window.Handle()));
                return list && list->IsFillPending();
            });
        });
    }

    // The tabs and the pages of the option sheet, as the operator sees them once the report lists have filled.
    std::string Shows(ManagerJobWindow& job) {
        WaitForTheListsToFill(job);
        std::string all;
        const bool hasDestination = job.GetDestWnd() != nullptr;
        for (const UINT tab : {ID_JOB_VIEW_SOURCE, ID_JOB_VIEW_DESTINATION, ID_JOB_VIEW_SCHEDULE}) {
            if (tab == ID_JOB_VIEW_DESTINATION && !hasDestination) continue;
            Send(job, tab);
            ui::Pump();
            all += FormatString("--- tab %u, active view: %s\n", tab, ActiveView(job)).Str() + Describe(job.m_hWnd);
        }
        ui::ExpectSheet([&](ui::Window sheet) {
            auto& pages = sheet.As<CPropertySheet>();
            for (int index = 0; index < pages.GetPageCount(); ++index) {
                pages.SetActivePage(index);
                CPropertyPage& page = *pages.GetPage(index);
                all += FormatString("--- option page %u\n", page.GetTemplateId()).Str() + Describe(page.m_hWnd);
            }
            sheet.Click(IDCANCEL);
        });
        Send(job, ID_JOB_OPTIONS);
        ui::VerifyExpectations();
        Send(job, ID_JOB_VIEW_SOURCE);
        return all;
    }

    static const char* ActiveView(ManagerJobWindow& job) {
        const CView* const active = job.GetActiveView();
        if (!active) return "none";
        if (active == job.GetSrcWnd()->GetTreeViewWnd()) return "the source's tree pane";
        const CDTExplorer* const destination = job.GetDestWnd();
        return destination && active == destination->GetTreeViewWnd() ? "the destination's tree pane" : "another";
    }

    // Sources, a medium, a destination: what each kind needs before it can be submitted.
    void Compose(ManagerJobWindow& job, const std::string& server) {
        const JobKind& kind = job.Kind();
        if (CDiskTreeWnd* const tree = job.SourceDiskTree()) {
            Tick(*tree, LocalPath(m_file));
            CTreeItem& machine = Item(*tree, {"My Computer"});
            if (machine.m_security) machine.m_security->user = "operator";
        }
        if (kind.source.tree == DTTREE_GROUP || kind.source.tree == DTTREE_CATALOG_BY_TREE) {
            PickTuesdaySession(job, kGroups.at(server));
        }
        if (kind.destination.tree == DTTREE_DISK) {
            job.OnViewSrcDest(DTSIDE_DESTINATION);
            CDiskTreeWnd& tree = *job.DestinationDiskTree();
            tree.SelectItem(&ui::LocalItem(tree, "C:\\users"));
            ui::Pump();
        }
        if (kind.destination.tree == DTTREE_GROUP) ChooseGroup(job, kGroups.at(server));
        Send(job, ID_JOB_VIEW_SOURCE);
    }

    // A file rule of the Filter sheet, which every system's page offers.
    static void AddFileFilter(CDTWnd& job) {
        ui::ExpectDialog(IDD_FILTER_PAGE, [](ui::Window page) {
            page.SetText(IDC_FILTER_PATTERN, "*.tmp");
            page.Click(IDC_FILTER_ADD);
            page.Click(IDOK);
        });
        Send(job, ID_JOB_FILTER);
        ui::VerifyExpectations();
    }

    // What the operator does on the old server before the move: choices, a filter, another mode, another tab.
    void Prepare(ManagerJobWindow& job, const std::string& server) {
        Compose(job, server);
        AddFileFilter(job);
        CDTExplorer& source = *job.GetSrcWnd();
        if (source.GetModeType() == DTEXP_RESTORE_SOURCE && source.MapMModeToIndex(DTMM_RESTORE_BY_TAPE) >= 0) {
            ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(DTMM_RESTORE_BY_TAPE));
        }
        ChooseCustomRule(job);
        Send(job, job.GetDestWnd() ? ID_JOB_VIEW_DESTINATION : ID_JOB_VIEW_SCHEDULE);
        ui::Pump();
    }

    // Submits the job to run later, and returns the number that the queue gave it.
    DWORD Submit(ManagerJobWindow& job, const std::string& server) {
        if (job.GetMgrWndType() == MgrWndType::Purge) ui::ExpectMessage(kConfirmPurge);
        if (job.SourceDiskTree()) ExpectSecurity();
        ui::ExpectDialog(IDD_RUN_PROGRESS);
        ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
            ChooseRunTime(dialog, kLater);
            dialog.Click(IDOK);
        });
        Run(job);
        DWORD number = 0;
        for (const QueuedJobInfo& queued : Queue(server.c_str())) number = std::max(number, queued.number);
        return number;
    }

    static bool Refuses(const JobKind& kind, const std::string& server) {
        return kind.manager == MgrWndType::CopyMvs && !ksGetVarnholtProductInfo(server.c_str(), Product::Trv, nullptr);
    }

    std::filesystem::path m_file;
};

TEST_P(ServerChange, MakesTheWindowThatOfTheNewServer) {
    const JobKind& kind = *FindJobKind(GetParam());
    for (const std::string from : kServers) {
        for (const std::string to : kServers) {
            if (from == to) continue;
            SCOPED_TRACE(from + " to " + to);
            ManagerJobWindow& moved = NewJob(kind.command, from.c_str());
            Prepare(moved, from);
            ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
            if (Refuses(kind, to)) {
                ui::ExpectMessage(IDS_JOB_NO_TRV_OPTION);
                EXPECT_FALSE(moved.ChangeServer(to.c_str(), TypeOf(to)));
                moved.SendMessage(WM_CLOSE);
                continue;
            }
            ASSERT_TRUE(moved.ChangeServer(to.c_str(), TypeOf(to)));
            ui::Pump();
            const std::string status = FilterStatus();
            ManagerJobWindow& fresh = NewJob(kind.command, to.c_str());
            EXPECT_EQ(status, FilterStatus()) << "the status bar's word on the library display filter";

            // Queued before the moved window's tabs are shown, so that the job is the window's as the move left it.
            if (RuleOf(moved) == RepeatRule::Custom) ChooseCustomRule(fresh);
            Compose(moved, to);
            Compose(fresh, to);
            const DWORD movedJob = Submit(moved, to);
            const DWORD freshJob = Submit(fresh, to);
            ASSERT_NE(movedJob, freshJob);
            // Two jobs of the same choices, one from each window, differ in no field.
            for (const std::string& fault :
                 jobs::JobFileDifferences(jobs::QueuedJobFile(to.c_str(), movedJob),
                                          jobs::QueuedJobFile(to.c_str(), freshJob), jobs::kQueueReplace, {})) {
                ADD_FAILURE() << fault;
            }
            EXPECT_EQ(Differences(Shows(moved), Shows(fresh)), "");
            moved.SendMessage(WM_CLOSE);
            fresh.SendMessage(WM_CLOSE);
        }
    }
}

// What a job holds in its header and its option records, byte for byte.
std::string JobBytes(CDTWnd& job) {
    const tagKSQJDATATRANSFER& header = job.Header();
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    if (header.options) {
        bytes.append(reinterpret_cast<const char*>(header.options), sizeof *header.options);
        if (header.options->aux)
            bytes.append(reinterpret_cast<const char*>(header.options->aux), sizeof(tagDTOPTIONAUX));
    }
    return bytes + "|" + job.Job().m_server.Str() + "|" + job.Job().m_user.Str();
}

// A move that the window refuses, or that the operator declines, changes nothing: not what the window shows, not
// where the focus is, not the job.
class ServerChangeRefused : public ServerChange {
protected:
    void ExpectUnchangedBy(ManagerJobWindow& job, const char* server, const std::function<void()>& expectations) {
        ui::Pump();
        WaitForTheListsToFill(job);
        const HWND focus = ::GetFocus();
        const std::string shown = Describe(job.m_hWnd);
        const std::string bytes = JobBytes(job);
        expectations();
        EXPECT_FALSE(job.ChangeServer(server, TypeOf(server)));
        ui::VerifyExpectations();
        ui::Pump();
        EXPECT_EQ(Differences(Describe(job.m_hWnd), shown), "");
        // The focus comes back when the message box has gone and the window is active again. On a busy machine the
        // test display's X server may keep the input focus that the message box had: the console is then given the
        // foreground again, as an operator's click on its frame would give it.
        EXPECT_TRUE(ui::WaitUntil([&] {
            if (::GetActiveWindow() == nullptr) ::SetForegroundWindow(AfxGetMainWnd()->m_hWnd);
            return ::GetFocus() == focus;
        })) << "the focus did not come back";
        EXPECT_TRUE(JobBytes(job) == bytes) << "the job changed";
        EXPECT_EQ(ksGetMDIChildHost(&job), job.GetServerName());
    }
};

TEST_F(ServerChangeRefused, LeavesTheWindowItsFocusAndItsJobAsTheyWere) {
    ManagerJobWindow& restore = NewJob(ID_NEW_RESTORE);
    Prepare(restore, kWindowsServer);
    ExpectUnchangedBy(restore, kNetWareServer, [] { ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDNO); });

    ManagerJobWindow& tapeCopy = NewJob(ID_NEW_TAPE_COPY, kUnixServer);
    Prepare(tapeCopy, kUnixServer);
    ExpectUnchangedBy(tapeCopy, kNetWareServer, [] {
        ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
        ui::ExpectMessage(IDS_JOB_NO_TRV_OPTION);
    });

    ManagerJobWindow& image = NewJob(ID_NEW_BACKUP);
    Prepare(image, kWindowsServer);
    Tick(image, {"Windows Agents", "MAPLE", "C:"}).EnsureAgentData().image = true;
    image.SourceDiskTree()->SetFocus();
    ExpectUnchangedBy(image, kNetWareServer, [] {
        ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
        ui::ExpectMessage(IDS_JOB_ASK_DROP_IMAGE_OPTION, IDNO);
    });

    ManagerJobWindow& backup = NewJob(ID_NEW_BACKUP);
    Compose(backup, kWindowsServer);
    ManagerJobWindow& queued = OpenQueuedJob(Submit(backup, kWindowsServer));
    ExpectUnchangedBy(queued, kUnixServer, [] { ui::ExpectMessage(IDS_JOB_SERVER_FIXED); });
}

// Choices that stay over a move, and those that a job brought from its file, leave the window as a new one of the
// same choices on the new server: a rotation keeps the pool box its own, and the pool of the job's old destination
// names nothing there.
class ServerChangeKept : public ServerChange {
protected:
    void ExpectAsNew(ManagerJobWindow& moved, const std::string& server, const std::function<void(CDTWnd&)>& choose) {
        ManagerJobWindow& fresh = NewJob(moved.Kind().command, server.c_str());
        choose(fresh);
        EXPECT_EQ(Differences(Shows(moved), Shows(fresh)), "");
        if (moved.GetSchWnd()->GetMode() == CSchWnd::kCustom) {
            Compose(moved, server);
            Compose(fresh, server);
            const DWORD movedJob = Submit(moved, server);
            const DWORD freshJob = Submit(fresh, server);
            for (const std::string& fault :
                 jobs::JobFileDifferences(jobs::QueuedJobFile(server.c_str(), movedJob),
                                          jobs::QueuedJobFile(server.c_str(), freshJob), jobs::kQueueReplace, {})) {
                ADD_FAILURE() << fault;
            }
        }
        moved.SendMessage(WM_CLOSE);
        fresh.SendMessage(WM_CLOSE);
    }
};

TEST_F(ServerChangeKept, ARotationAndAJobFromItsFileAreThoseOfANewWindow) {
    const auto rotate = [](CDTWnd& job) { ScheduleTab(job).Click(IDC_SCHEDULE_USE_ROTATION); };
    ManagerJobWindow& rotation = NewJob(ID_NEW_BACKUP);
    Compose(rotation, kWindowsServer);
    rotate(rotation);
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(rotation.ChangeServer(kNetWareServer, ServerType::NetWare));
    // From the first paint after the move on, and for the keys typed ahead: both come before the new tree's first
    // report of its selection, which would disable the box as well.
    EXPECT_FALSE(ui::Window(*rotation.GetDestWnd()).IsEnabled(IDC_PANEL_POOL)) << "the new panel's pool box";
    ExpectAsNew(rotation, kNetWareServer, rotate);

    const std::filesystem::path script = sandbox::Folder() / "Pooled.ksx";
    ManagerJobWindow& saved = NewJob(ID_NEW_BACKUP);
    Compose(saved, kWindowsServer);
    const ui::Window destination = DestinationTab(saved);
    destination.SetText(IDC_PANEL_POOL, "DAILY");
    ExpectSecurity();
    ExpectFileDialog(script);
    Send(saved, ID_JOB_SAVE_AS);
    ui::VerifyExpectations();
    saved.SendMessage(WM_CLOSE);
    ManagerJobWindow& opened = OpenJobFile(script.string().c_str());
    ASSERT_EQ(DestinationTab(opened).Text(IDC_PANEL_POOL), "DAILY");
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(opened.ChangeServer(kUnixServer, ServerType::Unix));
    ExpectAsNew(opened, kUnixServer, [](CDTWnd&) {});
}

// On its own server a job from its file keeps the group that it names: one that the tree does not show, and any group
// when the operator unticks that box. Moved to another server, the window takes the tree's group there, as a new one.
TEST_F(ServerChangeKept, AJobFromItsFileKeepsItsGroupUntilItMoves) {
    ChangeSite([](auto& site) { site["servers"][2]["products"] = nlohmann::json::array(); });  // CEDAR without TRV
    const auto saveAndOpen = [this](const char* name, const std::function<void(ui::Window)>& choose) -> CDTWnd& {
        const std::filesystem::path script = sandbox::Folder() / name;
        ManagerJobWindow& saved = NewJob(ID_NEW_BACKUP);
        Compose(saved, kWindowsServer);
        choose(DestinationTab(saved));
        ExpectSecurity();
        ExpectFileDialog(script);
        Send(saved, ID_JOB_SAVE_AS);
        ui::VerifyExpectations();
        saved.SendMessage(WM_CLOSE);
        return OpenJobFile(script.string().c_str());
    };
    CDTWnd& offsite = saveAndOpen("Offsite.ksx", [](ui::Window tab) { tab.Type(IDC_MEDIA_PANEL_GROUP, "OFFSITE"); });
    EXPECT_EQ(DestinationTab(offsite).Text(IDC_MEDIA_PANEL_GROUP), "OFFSITE");
    offsite.SendMessage(WM_CLOSE);

    CDTWnd& opened = saveAndOpen("Any group.ksx", [](ui::Window tab) {
        tab.Check(IDC_GROUP_PANEL_MULTISTREAM);
        tab.Check(IDC_GROUP_PANEL_ANY_GROUP);
        tab.SetText(IDC_PANEL_POOL, "DAILY");
        ui::ExpectMessage(IDS_JOB_GROUPS_NEED_DEVICE_GROUP);
    });
    const ui::Window tab = DestinationTab(opened);
    ASSERT_TRUE(tab.IsChecked(IDC_GROUP_PANEL_ANY_GROUP));
    tab.Check(IDC_GROUP_PANEL_ANY_GROUP, false);
    EXPECT_EQ(tab.Text(IDC_MEDIA_PANEL_GROUP), "*") << "the job's own group";
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(opened.ChangeServer(kUnixServer, ServerType::Unix));
    ui::Pump();
    tab.Check(IDC_GROUP_PANEL_ANY_GROUP);
    tab.Check(IDC_GROUP_PANEL_ANY_GROUP, false);
    EXPECT_EQ(tab.Text(IDC_MEDIA_PANEL_GROUP), kGroups.at(kUnixServer)) << "the tree's group";
    opened.SendMessage(WM_CLOSE);
}

// A move to another system drops the grooming filters of a rotation with the job's other options, and frees them.
// After a round trip with many of them and with long texts in the options, the heap holds far less than one text more.
TEST_F(ServerChangeKept, FreeTheGroomingFiltersThatItDrops) {
    ManagerJobWindow& job = NewJob(ID_NEW_BACKUP, kNetWareServer);
    const auto roundTrip = [&job] {
        for (const char* server : {kWindowsServer, kNetWareServer}) {
            ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
            EXPECT_TRUE(job.ChangeServer(server, TypeOf(server)));
            ui::Pump();
        }
    };
    roundTrip();  // what a first move leaves for the next ones
    constexpr int kRules = 300;
    CDTFilterList filters(1);
    filters.SetRules(std::vector<FilterRule>(kRules, FilterRule{.m_nCondition = 1, .m_strText = "*.tmp"}));
    tagDTOPTIONEX& options = *job.Header().options;
    tagDTOPTIONAUX& aux = *options.aux;
    const std::string text(100'000, 't');
    const leaks::Holdings before = leaks::Count();
    CDTXFilterPack().PackageFilter(aux.groomFilters, aux.groomFilterCount, &filters);
    ASSERT_EQ(aux.groomFilterCount, static_cast<DWORD>(kRules));
    for (char** const held : {&options.runAsUser, &options.runAsPassword, &options.exitCodeText}) {
        *held = _strdup(text.c_str());
    }
    roundTrip();
    const leaks::Holdings growth = leaks::GrowthSince(before);
    EXPECT_LT(growth.heapBlocks, kRules) << "the packed filters stayed";
    EXPECT_LT(growth.heapBytes, static_cast<long long>(text.size() / 2)) << "a text of the options stayed";
    EXPECT_EQ(aux.groomFilterCount, 0U);
}

// Within one system the filter page offers the same rules, so they stay over the move.
TEST_F(ServerChangeKept, FiltersStayWithinOneSystem) {
    ChangeSite([](auto& site) {
        auto twin = site["servers"][0];
        twin["name"] = "ASPEN";
        site["servers"].push_back(twin);
    });
    ManagerJobWindow& job = NewJob(ID_NEW_BACKUP);
    AddFileFilter(job);
    ui::ExpectMessage(IDS_JOB_ASK_LEAVE_SERVER, IDYES);
    ASSERT_TRUE(job.ChangeServer("ASPEN", ServerType::Windows));
    ui::Pump();
    ui::ExpectDialog(IDD_FILTER_PAGE, [](ui::Window page) {
        EXPECT_EQ(page.Item(IDC_FILTER_RULES).As<CColList>().GetCount(), 1) << "the rule set before the move";
        page.Click(IDCANCEL);
    });
    Send(job, ID_JOB_FILTER);
    ui::VerifyExpectations();
}

// Only NetWare has grooming rules. A GFS rotation that keeps going after a move to another system packs the grooming
// rules of its window, so the move must leave it none.
TEST_F(ServerChangeKept, QueuesNoGroomingRuleOfTheSystemThatItLeft) {
    const auto gfsRotation = [](CDTWnd& job) {
        if (!job.ActiveRotationPage()) ScheduleTab(job).Click(IDC_SCHEDULE_USE_ROTATION);
        const ui::Window rotation(*job.ActiveRotationPage());
        rotation.Click(IDC_BK_ROTATION_GFS);
        rotation.SetText(IDC_BK_ROTATION_POOL, "GROOMED");
    };
    ManagerJobWindow& job = NewJob(ID_NEW_BACKUP, kNetWareServer);
    gfsRotation(job);
    ui::ExpectSheet([](ui::Window sheet) {
        auto& pages = sheet.As<CPropertySheet>();
        ASSERT_EQ(pages.GetPageCount(), 2) << "the file and the grooming page";
        pages.SetActivePage(1);
        const ui::Window grooming(pages.GetPage(1)->m_hWnd);
        grooming.SetText(IDC_FILTER_PATTERN, "*.old");
        grooming.Click(IDC_FILTER_ADD);
        sheet.Click(IDOK);
    });
    Send(job, ID_JOB_FILTER);
    ui::VerifyExpectations();

    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(job.ChangeServer(kWindowsServer, ServerType::Windows));
    ui::Pump();
    gfsRotation(job);
    Compose(job, kWindowsServer);
    ui::ExpectMessage(IDS_JOB_GFS_POOLS_CREATED);
    Submit(job, kWindowsServer);
    const LoadedJob queued = LastQueuedJob(kWindowsServer);
    ASSERT_TRUE(queued->options && queued->options->aux);
    EXPECT_EQ(queued->options->aux->groomFilterCount, 0U) << "the rules of the NetWare page went into the job";
}

// A window moved into a mode that shows no tree, the query where it comes first, keeps no tree type of the mode that
// it left: as the console goes off session, it leaves the busy animation on, as a new window there does, where the
// group tree of the session mode on the old server would stop it. It shows a query pane of the new server, whether or
// not it had one on the old.
class ServerChangeTrees : public ServerChange {};

TEST_F(ServerChangeTrees, AWindowMovedIntoTheQueryKeepsNoTreeOfItsOldMode) {
    ChangeSite([](auto& site) { site["servers"][1]["deniedRights"] = {34, 35}; });  // the query comes first on BIRCH
    ksSetSaveAnimation(TRUE);
    ManagerJobWindow& moved = NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = *moved.GetSrcWnd();
    for (const ExplorerMode mode : {DTMM_RESTORE_BY_QUERY, DTMM_RESTORE_BY_SESSION}) {
        ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(mode));
        ui::Pump();
    }
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ASSERT_TRUE(moved.ChangeServer(kNetWareServer, ServerType::NetWare));
    ui::Pump();
    ManagerJobWindow& fresh = NewJob(ID_NEW_RESTORE, kNetWareServer);
    const CDTExplorer& freshSource = *fresh.GetSrcWnd();
    ASSERT_EQ(freshSource.GetMultiMode(), DTMM_RESTORE_BY_QUERY);
    EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_QUERY);
    EXPECT_TRUE(source.GetRSQueryWnd() && source.GetRSQueryWnd()->IsWindowVisible()) << "no query pane shows";
    EXPECT_EQ(source.GetTreeType(), freshSource.GetTreeType());
    EXPECT_EQ(source.GetTreeStyle(), freshSource.GetTreeStyle());

    ksGetDesktopWindow()->SetOffSession(true);
    EXPECT_TRUE(ksGetSaveAnimation()) << "the moved window stopped the animation";
    EXPECT_EQ(source.IsAnimationOn(), freshSource.IsAnimationOn());
    ksGetDesktopWindow()->SetOffSession(false);
}

// A window that cannot make its panes for the new server says so and closes, as it would not open there.
TEST_F(ServerChangeRefused, AWindowThatCannotShowTheNewServerSaysSoAndCloses) {
    ChangeSite([](auto& site) { site["servers"][1]["deniedRights"] = {34, 35}; });  // the query comes first on BIRCH
    ManagerJobWindow& restore = NewJob(ID_NEW_RESTORE);
    const HWND window = restore.m_hWnd;
    host::faults::Fail("ksGetDBHandle");  // no catalog to query
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ui::ExpectMessage(IDS_EXPLORER_SERVER_CHANGE_FAILED);
    restore.ChangeServer(kNetWareServer, ServerType::NetWare);
    ui::VerifyExpectations();
    host::faults::Heal();
    EXPECT_TRUE(ui::WaitUntil([window] { return !::IsWindow(window); })) << "the window stayed open";
}

// The panels of the new server that cannot be made: none is made in the explorer of the source.
HWND g_explorerWithoutPanels = nullptr;

LRESULT CALLBACK RefuseExplorersChildren(int code, WPARAM wParam, LPARAM lParam) {
    const auto* const created = reinterpret_cast<const CBT_CREATEWND*>(lParam);
    if (code == HCBT_CREATEWND && created->lpcs->hwndParent == g_explorerWithoutPanels) return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// So does a window whose panels cannot be made for the new server. Maximized, it is laid out again as it closes and
// gives its place to the window behind.
TEST_F(ServerChangeRefused, AWindowWithoutThePanelsOfTheNewServerSaysSoAndCloses) {
    NewJob(ID_NEW_BACKUP);
    ManagerJobWindow& restore = NewJob(ID_NEW_RESTORE);
    restore.MDIMaximize();
    ui::Pump();
    const HWND window = restore.m_hWnd;
    g_explorerWithoutPanels = restore.GetSrcWnd()->m_hWnd;
    const HHOOK hook = ::SetWindowsHookEx(WH_CBT, RefuseExplorersChildren, nullptr, ::GetCurrentThreadId());
    ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
    ui::ExpectMessage("could not be created");  // the first panel
    ui::ExpectMessage(IDS_EXPLORER_SERVER_CHANGE_FAILED);
    restore.ChangeServer(kNetWareServer, ServerType::NetWare);
    ::UnhookWindowsHookEx(hook);
    ui::VerifyExpectations();
    EXPECT_TRUE(ui::WaitUntil([window] { return !::IsWindow(window); })) << "the window stayed open";
}

// Keys that the operator presses while the window is changed to another server come after the change. Those meant for
// the tree that the change replaced are dropped; none reaches a hidden window, the focus is on the new tree, and the
// window is that of the new server as a new one would be.
HWND g_changingWindow = nullptr;
std::vector<std::pair<HWND, bool>> g_keysDelivered;  // to whom, and whether it was visible then

// The operator's keys, as they come while the window that changes server is told of the change.
LRESULT CALLBACK PressKeysOnChange(int code, WPARAM wParam, LPARAM lParam) {
    const auto* const message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_MGR_SERVER_CHANGE && message->hwnd == g_changingWindow) {
        const HWND focus = ::GetFocus();
        for (const UINT key : {VK_SPACE, VK_DELETE, VK_RETURN, VK_F4, VK_DOWN}) {
            ::PostMessage(focus, WM_KEYDOWN, key, 1);
            ::PostMessage(focus, WM_KEYUP, key, 0xC0000001);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK NoteKeyTarget(int code, WPARAM wParam, LPARAM lParam) {
    const auto* const message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) {
        g_keysDelivered.emplace_back(message->hwnd, ::IsWindowVisible(message->hwnd) != FALSE);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class ServerChangeKeys : public ServerChange {};

TEST_F(ServerChangeKeys, PressedWhileTheWindowChangesDoNoHarm) {
    g_keysDelivered.clear();
    for (const UINT command : {ID_NEW_BACKUP, ID_NEW_RESTORE, ID_NEW_MERGE}) {
        SCOPED_TRACE(command);
        ManagerJobWindow& moved = NewJob(command);
        Prepare(moved, kWindowsServer);
        Send(moved, ID_JOB_VIEW_SOURCE);  // the focus in the tree, which the change replaces
        ui::Pump();
        g_changingWindow = moved.m_hWnd;
        const HHOOK sent = ::SetWindowsHookEx(WH_CALLWNDPROC, PressKeysOnChange, nullptr, ::GetCurrentThreadId());
        const HHOOK got = ::SetWindowsHookEx(WH_GETMESSAGE, NoteKeyTarget, nullptr, ::GetCurrentThreadId());
        ui::ExpectMessage(IDS_JOB_ASK_OTHER_SERVER_TYPE, IDYES);
        EXPECT_TRUE(moved.ChangeServer(kNetWareServer, ServerType::NetWare));
        ui::Pump();
        ::UnhookWindowsHookEx(sent);
        ::UnhookWindowsHookEx(got);
        for (const auto& [window, visible] : g_keysDelivered) EXPECT_TRUE(visible) << "a key went to a hidden window";
        EXPECT_EQ(ui::FocusNotOnAControlOf(moved.m_hWnd), "");

        ManagerJobWindow& fresh = NewJob(command, kNetWareServer);
        if (RuleOf(moved) == RepeatRule::Custom) ChooseCustomRule(fresh);
        EXPECT_EQ(Differences(Shows(moved), Shows(fresh)), "");
        moved.SendMessage(WM_CLOSE);
        fresh.SendMessage(WM_CLOSE);
    }
}

// Every kind of job window that the console opens.
constexpr std::pair<UINT, const char*> kKinds[] = {
    {ID_NEW_BACKUP, "Backup"},
    {ID_NEW_RESTORE, "Restore"},
    {ID_NEW_COPY, "Copy"},
    {ID_NEW_COMPARE, "Compare"},
    {ID_NEW_COUNT, "Count"},
    {ID_NEW_PURGE, "Purge"},
    {ID_NEW_MERGE, "Merge"},
    {ID_NEW_SCAN, "Scan"},
    {ID_NEW_RECOVER_DATABASE, "RecoverDatabase"},
    {ID_NEW_TAPE_COPY, "TapeCopy"},
    {ID_NEW_QUICK_BACKUP, "QuickBackup"},
    {ID_NEW_DATABASE_BACKUP, "DatabaseBackup"},
    {ID_NEW_IMAGE_BACKUP, "ImageBackup"},
    {ID_NEW_SYSTEM_BACKUP, "SystemBackup"},
    {ID_NEW_SHARE_BACKUP, "ShareBackup"},
};

TEST(ServerChangeKinds, CoverEveryKindOfJobWindow) {
    EXPECT_EQ(std::size(kKinds), JobKinds().size());
    for (const JobKind& kind : JobKinds()) {
        EXPECT_TRUE(std::ranges::count(kKinds, kind.command, &std::pair<UINT, const char*>::first)) << kind.command;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServerChange, testing::ValuesIn([] {
                             std::vector<UINT> commands;
                             for (const auto& [command, name] : kKinds) commands.push_back(command);
                             return commands;
                         }()),
                         [](const auto& test) {
                             return std::string(
                                 std::ranges::find(kKinds, test.param, &std::pair<UINT, const char*>::first)->second);
                         });

}  // namespace
