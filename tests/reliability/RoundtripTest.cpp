// Every kind of job, composed at random on each server, goes out by each road that leads back to the queue: reopened
// from the queue and replaced, saved as a script and submitted from it, saved as a template and made again from it.
// Each road must queue the same record, byte for byte, but for the fields that the table below names.
#include <variant>

#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/order/OrderIds.h"
#include "DT/options/alerts/AlertIds.h"
#include "DT/options/filters/FilterPageIds.h"
#include "DT/options/job/LogIds.h"
#include "DT/options/job/OperationIds.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/options/job/RetryPageIds.h"
#include "DT/options/job/VirusIds.h"
#include "DT/options/job/VolumeShadowIds.h"
#include "DT/options/job/Win2000Ids.h"
#include "DT/platform/Catalog.h"
#include "DT/platform/RotationPages.h"
#include "console/jobs/JobKind.h"
#include "host/backup/BackupPageControls.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"
#include "tests/support/TreePaths.h"

namespace {

using jobs::kFromTemplate;
using jobs::kQueueReplace;
using jobs::kRanNow;
using jobs::kScript;
using jobs::kTemplateFile;

constexpr SYSTEMTIME kLater{2031, 5, 0, 17, 22, 30, 15, 0};

// A box to check, a text to type or a choice to select.
struct Entry {
    int id;
    std::variant<bool, const char*, int> value;
};

// Options of one page, to be set or left alone at random.
struct OptionChoice {
    const char* server;  // null: any
    UINT page;
    std::vector<Entry> entries;
    int button = 0;
};

// clang-format off
const OptionChoice kOptionChoices[] = {
    {kWindowsServer, IDD_RETRY_PAGE, {{IDC_RETRY_AFTER_JOB, true}, {IDC_RETRY_COUNT, "16"}}},
    {kWindowsServer, IDD_PREPOST_PAGE,
     {{IDC_PREPOST_PRE_COMMAND, "stop.bat"}, {IDC_PREPOST_ON_EXIT_CODE, true}, {IDC_PREPOST_EXIT_CODE, "5"},
      {IDC_PREPOST_SKIP_JOB, true}, {IDC_PREPOST_USER, "ops"}, {IDC_PREPOST_PASSWORD, "tulip"}}},
    {kNetWareServer, IDD_PREPOST_NETWARE, {{IDC_PREPOST_POST_COMMAND, "load db"}, {IDC_PREPOST_DELAY, "9"}}},
    {kUnixServer, IDD_PREPOST_UNIX,
     {{IDC_PREPOSTUX_PRE_COMMAND, "/bin/stop"}, {IDC_PREPOSTUX_ON_EXIT_CODE, true}, {IDC_PREPOSTUX_OPERATOR, 1},
      {IDC_PREPOSTUX_EXIT_NUMBER, "7"}, {IDC_PREPOST_USER, "root"}}},
    {kWindowsServer, IDD_LOG_PAGE, {{IDC_LOG_NOTHING, true}}},
    {kUnixServer, IDD_LOG_UNIX, {{IDC_LOG_FILE, "/var/log/job"}, {IDC_LOG_MAIL, true}, {IDC_LOG_MAIL_ADDRESS, "ops@cedar"}}},
    {kUnixServer, IDD_OPERATION_UNIX, {{IDC_OPERUX_FIRST_SWITCH, true}}},
    {kNetWareServer, IDD_VIRUS_NETWARE, {{IDC_VIRUS_SCAN, true}, {IDC_VIRUSNW_DELETE, true}}},
    {kWindowsServer, IDD_ALERT_PAGE, {{IDC_ALERT_EVENT, 3}, {IDC_ALERT_ATTACH_LOG, true}}, IDC_ALERT_ADD},
    {kNetWareServer, IDD_ALERT_NETWARE, {{IDC_ALERT_ATTACH_LOG, true}}},
    {kWindowsServer, IDD_SHADOW_PAGE, {{IDC_SHADOW_USE, true}}},
    {kWindowsServer, IDD_WIN2000_PAGE, {{IDC_WIN2000_MOUNT_POINTS, true}}},
};
// clang-format on

// Groups of each server's tape server, and the any-group.
const std::map<std::string, std::vector<const char*>> kGroups{
    {kWindowsServer, {"LIBRARY", "VAULT", "*"}}, {kNetWareServer, {"SINGLE", "*"}}, {kUnixServer, {"EAST", "*"}}};

constexpr UINT kConfirmPurge = 3873;
constexpr char kPool[] = "ROUND";

// What was chosen for one job, so that a road that must choose again chooses the same.
struct Composition {
    std::vector<std::vector<std::string>> ticks;
    bool runLater = false;
    bool hold = false;
    bool reorder = false;  // the first source moves to the end in the source order dialog
    bool grouped = false;  // multistreamed, with the first source in a group of its own
    std::string description;
};

class Roundtrip : public JobFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(::SetCurrentDirectory(sandbox::Folder().string().c_str()));
        ui::AnswerOtherWindows([this](ui::Window window) { Answer(window); });
    }

    template <class Choices>
    const auto& AnyOf(const Choices& choices) {
        return choices[m_random() % std::size(choices)];
    }
    bool Maybe(unsigned inFour = 2) { return m_random() % 4 < inFour; }

    // The windows that a road may open besides those that it expects: confirmations, progress and messages.
    void Answer(ui::Window window) {
        if (ui::IsMessageBox(window)) {
            char text[512] = "";
            ::GetDlgItemText(window.Handle(), 0xFFFF, text, sizeof text);
            m_messages += window.Text() + ": " + text + "\n";
            return;  // and it is cancelled
        }
        if (window.Has(IDOK)) window.Click(IDOK);
    }

    // --- Composing

    void TickSources(CDTWnd& job, Composition& composition) {
        CDiskTreeWnd* const tree = job.SourceDiskTree();
        if (!tree) return;
        if (composition.ticks.empty()) {
            const Path candidates[] = {LocalPath(m_folder),
                                       LocalPath(m_file),
                                       {"Windows Agents", "MAPLE", "C:"},
                                       {"Windows Agents", "MAPLE", "D:"},
                                       {"Windows Agents", "ROWAN", "C:"},
                                       {"Windows Agents", "MAPLE", "SQL Server", "Tariffs"}};
            for (const Path& path : candidates) {
                if (Maybe()) composition.ticks.push_back(path);
            }
            if (composition.ticks.empty()) composition.ticks.push_back(LocalPath(m_file));
            // A tree that takes one volume only unticks the one before.
            if (job.GetDType() == DType::BackupVariant2) composition.ticks.resize(1);
        }
        // What this kind's tree does not offer is left out, but the file is always there.
        std::erase_if(composition.ticks, [&](const Path& path) { return !TickWithAccount(*tree, path); });
        if (composition.ticks.empty() && TickWithAccount(*tree, LocalPath(m_file))) {
            composition.ticks.push_back(LocalPath(m_file));
        }
    }

    // Whether the tree has the item, which is then ticked, with an account for its machine: a NetWare server wants one
    // for every source.
    static bool TickWithAccount(CDiskTreeWnd& tree, const Path& path) {
        try {
            if (path.front() == "Windows Agents") {
                CString joined;
                for (const std::string& name : path) joined += (joined.IsEmpty() ? "" : "|") + CString(name.c_str());
                tree.ToggleTick(&ui::ItemAt(tree, joined));
            } else {
                Tick(tree, path);
            }
            CTreeItem& machine = Item(tree, path.front() == "Windows Agents" ? Path{path[0], path[1]} : Path{path[0]});
            if (machine.m_security) machine.m_security->user = "operator";
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    // The sources, which a template does not hold.
    void PickSources(CDTWnd& job, const JobKind& kind, Composition& composition) {
        TickSources(job, composition);
        if (kind.source.tree == DTTREE_GROUP || kind.source.tree == DTTREE_CATALOG_BY_TREE) {
            if (kind.jobType != QueueJobType::Scan) PickMedium(job);
        }
    }

    void PickMedium(CDTWnd& job) {
        tagKSDMEDIA medium{};
        medium.tape.groupName = const_cast<char*>(kGroups.at(GetParam()).front());
        medium.tape.tapeName = const_cast<char*>("TUESDAY");
        medium.tape.session = 2;
        tagKSNODE node{};
        node.subRecordCount = 1;
        node.subRecords = &medium;
        job.GetSrcWnd()->SetupLSTapeTree(&node);
    }

    static void PickPath(CDTWnd& job) {
        job.OnViewSrcDest(DTSIDE_DESTINATION);
        CDiskTreeWnd& tree = *job.DestinationDiskTree();
        tree.SelectItem(&ui::LocalItem(tree, "C:\\users"));
        ui::WaitUntil([&] {
            int original = FALSE;
            CDTExplorer& explorer = *job.GetDestWnd();
            const CString path =
                job.GetDType() == DType::Restore ? explorer.GetDiskPath2(original) : explorer.GetDiskPath();
            return path.Find("users") >= 0;
        });
    }

    void Compose(CDTWnd& job, const JobKind& kind, Composition& composition) {
        PickSources(job, kind, composition);
        if (kind.destination.tree == DTTREE_DISK) PickPath(job);
        if (kind.destination.tree == DTTREE_GROUP) {
            const char* const group = AnyOf(kGroups.at(GetParam()));
            ChooseGroup(job, group);
            // Now and then multistreamed, with a group of sources.
            const ui::Window tab = DestinationTab(job);
            if (*group != '*' && Maybe() && tab.Has(IDC_GROUP_PANEL_MULTISTREAM) &&
                tab.IsVisible(IDC_GROUP_PANEL_MULTISTREAM) && tab.IsEnabled(IDC_GROUP_PANEL_MULTISTREAM)) {
                tab.Check(IDC_GROUP_PANEL_MULTISTREAM);
                tab.SetText(IDC_PANEL_POOL, "STREAMS");
                composition.grouped = composition.reorder = true;
                ++m_grouped;
            }
        }
        ChooseSchedule(job);
        ChooseOptions(job);
    }

    void ChooseSchedule(CDTWnd& job) {
        if (!job.GetSchWnd()) return;
        const ui::Window tab = ScheduleTab(job);
        if (Maybe(1) && tab.IsVisible(IDC_SCHEDULE_USE_ROTATION) && tab.IsEnabled(IDC_SCHEDULE_USE_ROTATION)) {
            tab.Click(IDC_SCHEDULE_USE_ROTATION);
            if (job.ActiveRotationPage()) {
                const ui::Window rotation = *job.ActiveRotationPage();
                rotation.Click(IDC_BK_ROTATION_SIMPLE);
                rotation.SetText(IDC_BK_ROTATION_POOL, kPool);
                return;
            }
        }
        const int rules = static_cast<int>(tab.Choices(IDC_SCHEDULE_RULE).size());
        // The last rule is the custom one, which takes its own page.
        if (rules > 1) tab.Select(IDC_SCHEDULE_RULE, static_cast<int>(m_random() % (rules - 1)));
        for (const int method :
             {IDC_SCHEDULE_METHOD_FULL, IDC_SCHEDULE_METHOD_DIFFERENTIAL, IDC_SCHEDULE_METHOD_INCREMENTAL}) {
            if (Maybe(1) && tab.Has(method) && tab.IsVisible(method) && tab.IsEnabled(method)) tab.Click(method);
        }
    }

    static void Enter(ui::Window sheet, const Entry& entry) {
        if (!sheet.Has(entry.id) || !sheet.IsEnabled(entry.id)) return;
        if (const bool* checked = std::get_if<bool>(&entry.value)) sheet.Check(entry.id, *checked);
        if (const char* const* text = std::get_if<const char*>(&entry.value)) sheet.Type(entry.id, *text);
        if (const int* index = std::get_if<int>(&entry.value)) sheet.Select(entry.id, *index);
    }

    void ChooseOptions(CDTWnd& job) {
        std::vector<const OptionChoice*> chosen;
        for (const OptionChoice& choice : kOptionChoices) {
            if (std::string_view(choice.server) == GetParam() && Maybe()) chosen.push_back(&choice);
        }
        ui::ExpectSheet([&](ui::Window sheet) {
            auto& pages = sheet.As<CPropertySheet>();
            for (const OptionChoice* choice : chosen) {
                for (int index = 0; index < pages.GetPageCount(); ++index) {
                    if (pages.GetPage(index)->GetTemplateId() != choice->page) continue;
                    sheet.ShowPage(choice->page);
                    for (const Entry& entry : choice->entries) Enter(sheet, entry);
                    if (choice->button != 0 && sheet.Has(choice->button)) sheet.Click(choice->button);
                }
            }
            sheet.Click(IDOK);
        });
        Send(job, ID_JOB_OPTIONS);
        if (Maybe(1)) {
            ui::ExpectSheet([](ui::Window sheet) {
                if (!sheet.Has(IDC_FILTER_PATTERN)) return;
                sheet.SetText(IDC_FILTER_PATTERN, "*.tmp");
                sheet.Click(IDC_FILTER_ADD);
                sheet.Click(IDOK);
            });
            Send(job, ID_JOB_FILTER);
        }
        ui::VerifyExpectations();
    }

    // --- The roads

    enum class Submit { New, Replacing, Reopened };

    // Submits and gives the number of the job queued, or 0 with a failure that names the road. Only a new job is told
    // when to run and in which order; a reopened one goes as it comes.
    DWORD SubmitJob(CDTWnd& job, const Composition& composition, const char* road, Submit how = Submit::New) {
        const bool replacing = how == Submit::Replacing;
        const std::vector<QueuedJobInfo> before = Queue(GetParam());
        m_messages.clear();
        if (job.GetMgrWndType() == MgrWndType::Purge) ui::ExpectMessage(kConfirmPurge);
        // A rotation shares the pool that its first submit made.
        if (job.ActiveRotationPage() && !replacing &&
            KSDBMediaPoolExists(ksGetDBHandle(GetParam(), job.GetServerType()), kPool)) {
            ui::ExpectMessage(IDS_JOB_ASK_USE_POOL, IDYES);
        }
        ui::ExpectDialog(IDD_SUBMIT_JOB, [&](ui::Window dialog) {
            if (how == Submit::New) {
                dialog.SetText(IDC_SUBMIT_DESCRIPTION, composition.description);
                if (composition.reorder && dialog.IsVisible(IDC_SUBMIT_DETAILS)) {
                    ui::ExpectDialog(IDD_SOURCE_ORDER, [&](ui::Window order) {
                        const HWND tree = order.Item(IDC_ORDER_TREE).Handle();
                        if (composition.grouped) {
                            order.Click(IDC_ORDER_NEW_GROUP);
                            const ui::Window view = order.Item(IDC_ORDER_TREE);
                            const auto roots = view.TreeLabels();
                            const auto ungrouped = std::ranges::find(roots, "Not grouped");
                            if (ungrouped != roots.end() && !view.TreeLabels(view.TreeItem({*ungrouped})).empty()) {
                                const std::string first = view.TreeLabels(view.TreeItem({*ungrouped})).front();
                                TreeView_SelectItem(tree, view.TreeItem({*ungrouped, first}));
                                order.Select(IDC_ORDER_GROUP_LIST, 1);
                            }
                            order.Click(IDOK);
                            return;
                        }
                        TreeView_SelectItem(tree, TreeView_GetRoot(tree));
                        if (order.IsVisible(IDC_ORDER_BOTTOM) && order.IsEnabled(IDC_ORDER_BOTTOM))
                            order.Click(IDC_ORDER_BOTTOM);
                        order.Click(IDOK);
                    });
                    dialog.Click(IDC_SUBMIT_DETAILS);
                }
                // A rotation always runs at a time.
                if (composition.runLater || !dialog.IsEnabled(IDC_SUBMIT_RUN_NOW)) {
                    ChooseRunTime(dialog, kLater);
                    if (dialog.IsEnabled(IDC_SUBMIT_HOLD)) dialog.Check(IDC_SUBMIT_HOLD, composition.hold);
                } else {
                    dialog.Click(IDC_SUBMIT_RUN_NOW);
                    m_ranNow = true;
                }
            }
            dialog.Click(IDOK);
        });
        Send(job, ID_JOB_RUN);
        ui::Pump();
        ui::VerifyExpectations();
        const std::vector<QueuedJobInfo> after = Queue(GetParam());
        if (after.size() == before.size() + (replacing ? 0 : 1) && !after.empty()) return after.back().number;
        ADD_FAILURE() << road << ": no job was queued. Messages:\n" << m_messages;
        return 0;
    }

    // Which file of its volume this is; 0 when it cannot be opened.
    static ULONGLONG FileIndex(const std::filesystem::path& file) {
        const HANDLE handle = ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return 0;
        BY_HANDLE_FILE_INFORMATION information{};
        const BOOL known = ::GetFileInformationByHandle(handle, &information);
        ::CloseHandle(handle);
        return known ? ULONGLONG{information.nFileIndexHigh} << 32 | information.nFileIndexLow : 0;
    }

    std::filesystem::path Snapshot(DWORD number, const std::string& name) {
        const std::filesystem::path copy = sandbox::Folder() / (name + ".job");
        std::filesystem::copy_file(jobs::QueuedJobFile(GetParam(), number), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    void SaveFile(CDTWnd& job, UINT command, const std::filesystem::path& file, const Composition& composition) {
        ExpectFileDialog(file, composition.description);
        Send(job, command);
        ui::Pump();
        ui::VerifyExpectations();
    }

    void Compare(const std::filesystem::path& first, const std::filesystem::path& second, unsigned road,
                 const JobKind& kind) {
        ++m_compared;
        if (m_firstRanNow) road |= kRanNow;
        constexpr size_t kShown = 6;
        const std::vector<std::string> faults =
            jobs::JobFileDifferences(first, second, road, jobs::kFieldsThatMustChange);
        for (size_t index = 0; index < std::min(faults.size(), kShown); ++index) {
            ADD_FAILURE() << "Kind " << Title(kind) << ", server " << GetParam() << ", road \"" << jobs::RoadName(road)
                          << "\": " << faults[index];
        }
        if (faults.size() > kShown) ADD_FAILURE() << "and " << faults.size() - kShown << " more differences";
    }

    // The roads are compared with the first record, so what that lost would be lost on every road and match. It must
    // hold at least the description, the sources and the destination that were chosen.
    static void CheckFirstRecord(const std::filesystem::path& file, const JobKind& kind,
                                 const Composition& composition) {
        const LoadedJob job = ReadJobFile(file);
        const std::string where = "Kind " + Title(kind) + ", server " + GetParam() + ", the first submit: ";
        EXPECT_STREQ(job->description, composition.description.c_str()) << where << "the description";
        if (kind.source.tree == DTTREE_DISK && !composition.ticks.empty()) {
            EXPECT_NE(job->Nodes().size(), 0U) << where << "no source of " << composition.ticks.size();
        }
        if (kind.destination.Exists()) {
            EXPECT_NE(job->destination, nullptr) << where << "no destination";
        }
    }

    static std::string Title(const JobKind& kind) {
        CString title;
        title.LoadString(kind.titleId);
        return FormatString("%u (%s)", kind.command, title.GetString()).Str();
    }

    // One job of the kind, by all its roads.
    void Sweep(const JobKind& kind, int round) {
        SCOPED_TRACE(FormatString("kind %s on %s, round %d", Title(kind).c_str(), GetParam(), round).Str());
        Composition composition;
        composition.runLater = Maybe();
        composition.hold = Maybe(1);
        composition.reorder = Maybe();
        composition.description = FormatString("Round %d of %u", round, kind.command).Str();
        const std::string stem = FormatString("%u-%d", kind.command, round).Str();

        CDTWnd& job = NewJob(kind.command, GetParam());
        Compose(job, kind, composition);
        m_ranNow = false;
        const DWORD number = SubmitJob(job, composition, "the first submit");
        if (number == 0) return;
        m_firstRanNow = m_ranNow;
        const std::filesystem::path first = Snapshot(number, stem + "-first");
        CheckFirstRecord(first, kind, composition);

        const std::filesystem::path script = sandbox::Folder() / (stem + ".ksx");
        SaveFile(job, ID_JOB_SAVE_AS, script, composition);
        const std::filesystem::path templateFile = sandbox::Folder() / (stem + ".kst");
        SaveFile(job, ID_SAVE_TEMPLATE, templateFile, composition);
        Send(job, ID_JOB_CLOSE);
        // A replace that writes nothing would leave the first record in place, which matches itself. The store writes
        // a job as a new file that takes the old one's place, so a job written again is another file.
        const ULONGLONG written = FileIndex(jobs::QueuedJobFile(GetParam(), number));
        if (SubmitJob(OpenQueuedJob(number, true, GetParam()), composition, "replace", Submit::Replacing) != 0) {
            if (FileIndex(jobs::QueuedJobFile(GetParam(), number)) == written) {
                ADD_FAILURE() << "Kind " << Title(kind) << ", server " << GetParam() << ": job " << number
                              << " was not written again when it was replaced. Messages:\n"
                              << m_messages;
            } else {
                Compare(first, Snapshot(number, stem + "-replaced"), kQueueReplace, kind);
            }
        }
        if (std::filesystem::exists(script)) {
            CDTWnd& fromScript = OpenJobFile(script.string().c_str());
            if (const DWORD again = SubmitJob(fromScript, composition, "script", Submit::Reopened)) {
                Compare(first, Snapshot(again, stem + "-script"), kScript, kind);
            }
            Send(fromScript, ID_JOB_CLOSE);
        } else {
            ADD_FAILURE() << "No script was saved for kind " << Title(kind) << ". Messages:\n" << m_messages;
        }
        if (std::filesystem::exists(templateFile)) {
            Compare(first, templateFile, kTemplateFile, kind);
            CDTWnd& fromTemplate = OpenJobFile(templateFile.string().c_str());
            PickSources(fromTemplate, kind, composition);
            if (const DWORD made = SubmitJob(fromTemplate, composition, "template")) {
                Compare(first, Snapshot(made, stem + "-template"), kFromTemplate, kind);
            }
            Send(fromTemplate, ID_JOB_CLOSE);
        } else {
            ADD_FAILURE() << "No template was saved for kind " << Title(kind) << ". Messages:\n" << m_messages;
        }
        ++m_jobs;
    }

    std::mt19937 m_random = sweep::SeededRandom();
    const std::filesystem::path m_folder = sandbox::WriteFile("Round/Trip/a.txt").parent_path().make_preferred();
    const std::filesystem::path m_file = sandbox::WriteFile("Round/b.txt").make_preferred();
    std::string m_messages;
    bool m_ranNow = false;
    bool m_firstRanNow = false;
    int m_jobs = 0;
    int m_grouped = 0;
    int m_compared = 0;
};

TEST_P(Roundtrip, EveryRoadQueuesTheSameRecord) {
    const int rounds = sweep::Rounds(1, 12);
    for (int round = 0; round < rounds; ++round) {
        for (const JobKind& kind : JobKinds()) {
            try {
                Sweep(kind, round);
            } catch (const std::exception& fault) {
                ADD_FAILURE() << "Kind " << Title(kind) << ", server " << GetParam() << ": " << fault.what();
            }
        }
    }
    sweep::Report("%s: %d kinds, 4 roads, %d jobs made (%d of them multistreamed in groups), %d records compared",
                  GetParam(), static_cast<int>(JobKinds().size()), m_jobs, m_grouped, m_compared);
}

INSTANTIATE_TEST_SUITE_P(Demo, Roundtrip, testing::Values(kWindowsServer, kNetWareServer, kUnixServer),
                         [](const auto& test) { return test.param; });

}  // namespace
