// Every kind of job, composed at random on each server, goes out by each road that leads back to the queue: reopened
// from the queue and replaced, saved as a script and submitted from it, saved as a template and made again from it.
// Each road must queue the same record, byte for byte, but for the fields that the table below names.
#include <cstdlib>
#include <optional>
#include <set>
#include <span>

#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/panels/ScanMergePanel.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/order/OrderIds.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/options/alerts/AlertIds.h"
#include "DT/options/filters/FilterPageIds.h"
#include "DT/options/job/DestinationIds.h"
#include "DT/options/job/LogIds.h"
#include "DT/options/job/OperationIds.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/options/job/RetryPageIds.h"
#include "DT/options/job/TapeIds.h"
#include "DT/options/job/VirusIds.h"
#include "DT/options/job/VolumeShadowIds.h"
#include "DT/options/job/Win2000Ids.h"
#include "DT/platform/BackupPageIds.h"
#include "DT/platform/Catalog.h"
#include "DT/platform/DateTimeControls.h"
#include "DT/platform/RotationPages.h"
#include "console/ConsoleIds.h"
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

// How the operator changes one control, or a few that go together.
enum class Act {
    Toggle,  // a check box
    Radio,   // one button of a group, at random
    Type,    // one of the texts into an edit; with several ids, the texts in turn into each
    Choose,  // one of the choices of a combo box, at random, or one of `choices`
    Add,     // a text typed, or a choice made, in the first control, then a click on the second
};

struct Control {
    Act act;
    std::vector<int> ids;
    std::vector<const char*> texts = {};
    std::vector<int> choices = {};
};

// Every page that a job's option sheet or filter sheet may show, with the controls that the operator may change on
// it. A page in a sheet that has no row here fails the sweep, so that no page is left at its defaults unseen. The
// controls come in their order on the page, so that a box that enables an edit is ticked before it is typed into.
struct PageSetting {
    UINT page;
    std::vector<Control> controls;
};

using enum Act;
// clang-format off
const PageSetting kPageSettings[] = {
    {IDD_GENERAL_OPTIONS, {{Toggle, {IDC_GENERAL_DELETE}}, {Toggle, {IDC_GENERAL_MIRROR}},
                           {Toggle, {IDC_GENERAL_SECURITY}}}},
    {IDD_TAPEOPT_PAGE, {{Toggle, {IDC_TAPEOPT_FIRST_ON}}, {Type, {IDC_TAPEOPT_FIRST_MINUTES}, {"12", "240"}},
                        {Toggle, {IDC_TAPEOPT_SPAN_ON}}, {Type, {IDC_TAPEOPT_SPAN_MINUTES}, {"25", "9999"}}}},
    {IDD_DESTOPT_PAGE, {{Radio, {IDC_DESTOPT_NO_BASE, IDC_DESTOPT_FROM_BASE, IDC_DESTOPT_FROM_ROOT,
                                 IDC_DESTOPT_FROM_MACHINE}},
                        {Radio, {IDC_DESTOPT_OVERWRITE, IDC_DESTOPT_RENAME, IDC_DESTOPT_SKIP, IDC_DESTOPT_NEWER_ONLY,
                                 IDC_DESTOPT_CONFIRM}},
                        {Radio, {IDC_DESTOPT_NEW_VERSION, IDC_DESTOPT_REPLACE_VERSION, IDC_DESTOPT_SAME_VERSION}}}},
    {IDD_DESTOPT_UNIX, {{Radio, {IDC_DESTOPTUX_NO_BASE, IDC_DESTOPTUX_FROM_BASE, IDC_DESTOPTUX_FROM_ROOT}},
                        {Radio, {IDC_DESTOPTUX_SKIP, IDC_DESTOPTUX_OVERWRITE}}, {Toggle, {IDC_DESTOPTUX_KEEP_OWNER}}}},
    {IDD_OPERATION_PAGE, {{Radio, {IDC_OPER_KEEP_MEDIA, IDC_OPER_EJECT_MEDIA}}, {Toggle, {IDC_OPER_SKIP_ESTIMATE}},
                          {Radio, {IDC_OPER_RECORD_DETAIL, IDC_OPER_RECORD_SESSIONS, IDC_OPER_RECORD_JOB}},
                          {Toggle, {IDC_OPER_BACK_UP_CATALOG}},
                          {Radio, {IDC_OPER_CATALOG_WHOLE, IDC_OPER_CATALOG_CHANGES}}, {Toggle, {IDC_OPER_STORE_CRC}},
                          {Toggle, {IDC_OPER_KEEP_ARCHIVE_BIT}}, {Toggle, {IDC_OPER_INCLUDE_REGISTRY}}}},
    {IDD_OPERATION_NETWARE, {{Toggle, {IDC_OPER_BACK_UP_CATALOG}}, {Toggle, {IDC_OPERNW_DISASTER_RECOVERY}},
                             {Toggle, {IDC_OPER_STORE_CRC}}, {Toggle, {IDC_OPERNW_EJECT_MEDIA}}}},
    {IDD_OPERATION_UNIX, {{Toggle, {IDC_OPERUX_FIRST_SWITCH}}, {Toggle, {IDC_OPERUX_SECOND_SWITCH}},
                          {Toggle, {IDC_OPERUX_SKIP_ESTIMATE}},
                          {Radio, {IDC_OPERUX_RECORD_DETAIL, IDC_OPERUX_RECORD_SESSIONS, IDC_OPERUX_RECORD_JOB}},
                          {Toggle, {IDC_OPERUX_FOLLOW_LINKS}}, {Toggle, {IDC_OPERUX_CROSS_MOUNTS}},
                          {Toggle, {IDC_OPERUX_KEEP_ACCESS_TIME}}}},
    {IDD_RETRY_PAGE, {{Toggle, {IDC_RETRY_IMMEDIATELY}}, {Toggle, {IDC_RETRY_AFTER_JOB}},
                      {Type, {IDC_RETRY_COUNT}, {"3", "16"}}, {Type, {IDC_RETRY_INTERVAL}, {"5", "120"}},
                      {Radio, {IDC_RETRY_SHARE_IF_LOCKED, IDC_RETRY_LOCK_IF_SHARED, IDC_RETRY_LOCK, IDC_RETRY_SHARE}}}},
    {IDD_PREPOST_PAGE, {{Type, {IDC_PREPOST_PRE_COMMAND, IDC_PREPOST_USER, IDC_PREPOST_PASSWORD}, {"stop.bat", "ops", "tulip"}},
                        {Toggle, {IDC_PREPOST_ON_EXIT_CODE}}, {Type, {IDC_PREPOST_EXIT_CODE}, {"5", "255"}},
                        {Toggle, {IDC_PREPOST_SKIP_DELAY}}, {Toggle, {IDC_PREPOST_SKIP_JOB}},
                        {Toggle, {IDC_PREPOST_SKIP_POST}}, {Type, {IDC_PREPOST_DELAY}, {"2", "30"}},
                        {Type, {IDC_PREPOST_POST_COMMAND, IDC_PREPOST_USER}, {"C:\\jobs\\after.cmd /q", "backup"}},
                        {Toggle, {IDC_PREPOST_IF_FAILED}}, {Toggle, {IDC_PREPOST_IF_INCOMPLETE}},
                        {Toggle, {IDC_PREPOST_IF_COMPLETE}},
                        {Type, {IDC_PREPOST_USER, IDC_PREPOST_PASSWORD}, {"ops", "tulip"}}}},
    {IDD_PREPOST_NETWARE, {{Type, {IDC_PREPOST_PRE_COMMAND}, {"unload db", "sys:\\before"}},
                           {Type, {IDC_PREPOST_DELAY}, {"9", "1"}}, {Type, {IDC_PREPOST_POST_COMMAND}, {"load db"}}}},
    {IDD_PREPOST_UNIX, {{Type, {IDC_PREPOSTUX_PRE_COMMAND, IDC_PREPOST_USER}, {"/opt/db/quiesce -f", "root"}},
                        {Toggle, {IDC_PREPOSTUX_ON_EXIT_CODE}}, {Choose, {IDC_PREPOSTUX_OPERATOR}},
                        {Type, {IDC_PREPOSTUX_EXIT_NUMBER}, {"7", "0"}}, {Toggle, {IDC_PREPOSTUX_SKIP_DELAY}},
                        {Toggle, {IDC_PREPOSTUX_SKIP_JOB}}, {Toggle, {IDC_PREPOSTUX_SKIP_POST}},
                        {Type, {IDC_PREPOSTUX_DELAY}, {"4"}}, {Type, {IDC_PREPOSTUX_POST_COMMAND, IDC_PREPOST_USER, IDC_PREPOST_PASSWORD}, {"/bin/start", "db", "lilac"}},
                        {Type, {IDC_PREPOST_USER, IDC_PREPOST_PASSWORD}, {"root", "lilac"}}}},
    {IDD_LOG_PAGE, {{Radio, {IDC_LOG_ALL, IDC_LOG_SUMMARY, IDC_LOG_NOTHING}}}},
    {IDD_LOG_UNIX, {{Radio, {IDC_LOG_ALL, IDC_LOG_SUMMARY}}, {Type, {IDC_LOG_FILE}, {"/var/log/job", "/tmp/j.log"}},
                    {Toggle, {IDC_LOG_PRINT}}, {Type, {IDC_LOG_PRINTER}, {"lp0"}}, {Toggle, {IDC_LOG_MAIL}},
                    {Type, {IDC_LOG_MAIL_ADDRESS}, {"ops@cedar", "root"}}, {Toggle, {IDC_LOG_REPORT_ERRORS}},
                    {Toggle, {IDC_LOG_REPORT_WARNINGS}}}},
    {IDD_VIRUS_PAGE, {{Toggle, {IDC_VIRUS_SCAN}}, {Radio, {IDC_VIRUS_SKIP, IDC_VIRUS_CURE}},
                      {Toggle, {IDC_VIRUS_ARCHIVES}}}},
    {IDD_VIRUS_NETWARE, {{Toggle, {IDC_VIRUS_SCAN}},
                         {Radio, {IDC_VIRUSNW_REPORT, IDC_VIRUSNW_RENAME, IDC_VIRUSNW_SKIP, IDC_VIRUSNW_DELETE,
                                  IDC_VIRUSNW_CURE, IDC_VIRUSNW_MOVE, IDC_VIRUSNW_PURGE}},
                         {Radio, {IDC_VIRUSNW_LIGHT_SCAN, IDC_VIRUSNW_DEEP_SCAN}},
                         {Radio, {IDC_VIRUSNW_ALL_FILES, IDC_VIRUSNW_PROGRAMS}}}},
    // The last event is the one by codes, which wants codes typed.
    {IDD_ALERT_PAGE, {{Choose, {IDC_ALERT_CONFIG}}, {Toggle, {IDC_ALERT_ATTACH_LOG}},
                      {Add, {IDC_ALERT_EVENT, IDC_ALERT_ADD}, {}, {0, 1, 2, 3, 4}}, {Toggle, {IDC_ALERT_PER_STREAM}}}},
    {IDD_ALERT_NETWARE, {{Toggle, {IDC_ALERT_ATTACH_LOG}}}},
    {IDD_WIN2000_PAGE, {{Toggle, {IDC_WIN2000_TRAVERSE}}, {Toggle, {IDC_WIN2000_MOUNT_POINTS}},
                        {Toggle, {IDC_WIN2000_HARD_LINKS}}, {Toggle, {IDC_WIN2000_HIDDEN_SWITCH}},
                        {Toggle, {IDC_WIN2000_RECOVERY_INFO}}, {Type, {IDC_WIN2000_STREAMS}, {"2", "3"}},
                        {Radio, {IDC_WIN2000_MEDIA_SHARED, IDC_WIN2000_MEDIA_SEPARATE}},
                        {Toggle, {IDC_WIN2000_DRIVE_LIMIT_ON}}, {Type, {IDC_WIN2000_DRIVE_LIMIT}, {"2", "1"}}}},
    {IDD_SHADOW_PAGE, {{Toggle, {IDC_SHADOW_USE}}, {Toggle, {IDC_SHADOW_REVERT}},
                       {Toggle, {IDC_SHADOW_EXCLUDE_INCLUDED}}, {Toggle, {IDC_SHADOW_EXCLUDE_EXCLUDED}},
                       {Toggle, {IDC_SHADOW_TERMINATE}}}},
    // The filter sheet: the file filters and the grooming filters share a template.
    {IDD_FILTER_PAGE, {{Choose, {IDC_FILTER_CONDITION}},
                       {Add, {IDC_FILTER_PATTERN, IDC_FILTER_ADD}, {"*.tmp", "~*", "Thumbs.db"}}}},
    {IDD_SQLFILTER_PAGE, {{Type, {IDC_SQLFILTER_MACHINE}, {"MAPLE", "ROWAN"}},
                          {Type, {IDC_SQLFILTER_DATABASE}, {"Tariffs"}},
                          {Type, {IDC_SQLFILTER_INSTANCE}, {"NIGHT", "MSSQL"}}}},
};
// clang-format on

// Groups of each server's tape server, and the any-group.
const std::map<std::string, std::vector<const char*>> kGroups{
    {kWindowsServer, {"LIBRARY", "VAULT", "*"}}, {kNetWareServer, {"SINGLE", "*"}}, {kUnixServer, {"EAST", "*"}}};

constexpr UINT kConfirmPurge = 3873;
constexpr char kPool[] = "ROUND";

// Where a scan or a merge starts on its medium, and how far it reads.
enum class Start { AllSessions, Session, MediaSequence };

struct Reach {
    std::optional<Start> start;  // none until chosen
    bool oneMedium = false;      // over all sessions, on a Unix server
    const char* first = "";
    const char* last = "";  // a range, on a Unix server; empty for none
    const char* pool = "";  // of a media sequence, on a NetWare server
};

// What was chosen for one job, so that a road that must choose again chooses the same.
struct Composition {
    std::vector<std::vector<std::string>> ticks;
    bool runLater = false;
    bool hold = false;
    bool reorder = false;  // the first source moves to the end in the source order dialog
    bool grouped = false;  // multistreamed, with the first source in a group of its own
    Reach reach;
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
    // The operator agrees to the questions that the options chosen ask: a job that deletes its sources, a backup for
    // disaster recovery.
    void Answer(ui::Window window) {
        if (ui::IsMessageBox(window)) {
            char text[512] = "";
            ::GetDlgItemText(window.Handle(), 0xFFFF, text, sizeof text);
            for (const UINT question : {IDS_JOB_DESTRUCTIVE_HEAD, IDS_OPERNW_CONFIRM_RECOVERY}) {
                if (std::string_view(text).starts_with(LoadText(question).GetString())) {
                    m_askedToDelete |= question == IDS_JOB_DESTRUCTIVE_HEAD;
                    ui::AnswerMessage(window, IDOK);
                    return;
                }
            }
            m_messages += window.Text() + ": " + text + "\n";
            return;  // and it is cancelled
        }
        if (window.Has(IDOK)) {
            m_answered += window.Text() + "\n";
            window.Click(IDOK);
        }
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
        ChooseReach(job, composition.reach);
    }

    // The sessions that a scan or a merge reads, set in the panel above its group tree. Each job of such a kind
    // starts in the next way that its server offers, from a seeded one on.
    void ChooseReach(CDTWnd& job, Reach& reach) {
        const ui::Window panel(*job.GetSrcWnd());
        if (!Usable(panel, IDC_SCAN_PANEL_ALL_SESSIONS)) return;
        const bool netWare = std::string_view(GetParam()) == kNetWareServer;
        if (!reach.start) {
            const int ways = netWare ? 3 : 2;
            reach.start = static_cast<Start>((m_reachOffset + m_reaches[0] + m_reaches[1] + m_reaches[2]) % ways);
            reach.oneMedium = Maybe();
            static constexpr const char* kFirsts[] = {"1", "7", "4000"};
            static constexpr const char* kLasts[] = {"9", "12"};
            static constexpr const char* kPools[] = {"*", "NWDAILY", "ROUND"};
            reach.first = AnyOf(kFirsts);
            reach.last = Maybe() ? AnyOf(kLasts) : "";
            reach.pool = AnyOf(kPools);
            ++m_reaches[static_cast<int>(*reach.start)];
        }
        const bool all = reach.start == Start::AllSessions;
        panel.Check(IDC_SCAN_PANEL_ALL_SESSIONS, all);
        if (all) {
            if (Usable(panel, IDC_SCAN_PANEL_ONE_MEDIUM)) {
                panel.Click(reach.oneMedium ? IDC_SCAN_PANEL_ONE_MEDIUM : IDC_SCAN_PANEL_WHOLE_SET);
            }
            return;
        }
        panel.Type(IDC_SCAN_PANEL_FIRST, reach.first);
        if (Usable(panel, IDC_SCAN_PANEL_RANGE)) {
            panel.Check(IDC_SCAN_PANEL_RANGE, *reach.last != '\0');
            if (*reach.last != '\0') panel.Type(IDC_SCAN_PANEL_LAST, reach.last);
        }
        if (Usable(panel, IDC_SCAN_PANEL_START_KIND)) {
            const bool bySequence = reach.start == Start::MediaSequence;
            panel.Select(IDC_SCAN_PANEL_START_KIND, bySequence ? 1 : 0);
            if (bySequence) panel.Type(IDC_SCAN_PANEL_SEQUENCE_POOL, reach.pool);
        }
    }

    void PickMedium(CDTWnd& job) { PickTuesdaySession(job, kGroups.at(GetParam()).front()); }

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

    // Whether the operator could change the control now.
    static bool Usable(ui::Window page, int id) { return page.Has(id) && page.IsVisible(id) && page.IsEnabled(id); }

    // Changes the control at random, and tells whether its value is now another.
    bool Apply(ui::Window page, const Control& control) {
        const int id = control.ids.front();
        if (!Usable(page, id)) return false;
        switch (control.act) {
            case Act::Toggle: page.Check(id, !page.IsChecked(id)); return true;
            case Act::Radio: {
                std::vector<int> usable;
                std::ranges::copy_if(control.ids, std::back_inserter(usable),
                                     [&](int one) { return Usable(page, one) && !page.IsChecked(one); });
                if (usable.empty()) return false;
                page.Click(AnyOf(usable));
                return true;
            }
            case Act::Type: {
                bool changed = false;
                for (size_t index = 0; index < control.ids.size(); ++index) {
                    const int each = control.ids[index];
                    if (!Usable(page, each)) break;
                    const std::string text = control.ids.size() == 1 ? AnyOf(control.texts) : control.texts.at(index);
                    changed |= page.Text(each) != text;
                    page.Type(each, text);
                }
                return changed;
            }
            case Act::Choose: return ChooseAny(page, id, control.choices);
            case Act::Add: {
                if (control.texts.empty()) {
                    ChooseAny(page, id, control.choices);
                } else {
                    page.Type(id, AnyOf(control.texts));
                }
                if (!Usable(page, control.ids.at(1))) return false;
                page.Click(control.ids.at(1));
                return true;
            }
        }
        return false;
    }

    // Selects one of the choices, or of all that the box offers; tells whether it is another than before.
    bool ChooseAny(ui::Window page, int id, const std::vector<int>& choices) {
        const int count = static_cast<int>(page.Choices(id).size());
        std::vector<int> offered;
        for (int index = 0; index < count; ++index) {
            if (choices.empty() || std::ranges::count(choices, index) != 0) offered.push_back(index);
        }
        if (offered.empty()) return false;
        const int before = page.Selection(id);
        const int chosen = AnyOf(offered);
        page.Select(id, chosen);
        return chosen != before;
    }

    // A seeded part of the page's controls, and always at least one that then holds another value than before.
    void SetPage(ui::Window page, UINT templateId) {
        const auto* const setting = std::ranges::find(kPageSettings, templateId, &PageSetting::page);
        if (setting == std::end(kPageSettings)) {
            ADD_FAILURE() << "The sweep does not know how to set page " << templateId << " on " << GetParam();
            return;
        }
        bool changed = false;
        for (const Control& control : setting->controls) {
            if (Maybe()) changed |= Apply(page, control);
        }
        for (const Control& control : setting->controls) {
            if (changed) break;
            changed = Apply(page, control);
        }
        if (!changed) {
            std::string states;
            for (const Control& control : setting->controls) {
                for (const int id : control.ids) {
                    states += FormatString(" %d:%d%d%d", id, page.Has(id), page.Has(id) && page.IsVisible(id),
                                           page.Has(id) && page.IsEnabled(id))
                                  .Str();
                }
            }
            ADD_FAILURE() << "Page " << templateId << " on " << GetParam()
                          << " offered no control to change:" << states;
            return;
        }
        ++m_pagesSet;
        m_pagesSeen.insert(templateId);
    }

    // Every page of the sheet that the command opens.
    void SetSheet(CDTWnd& job, UINT command, const char* name) {
        m_messages.clear();
        ui::ExpectSheet([&](ui::Window sheet) {
            auto& pages = sheet.As<CPropertySheet>();
            for (int index = 0; index < pages.GetPageCount(); ++index) {
                const UINT templateId = pages.GetPage(index)->GetTemplateId();
                // The file and grooming filters share a template, so the page is shown by its place.
                if (index != pages.GetActiveIndex()) pages.SetActivePage(index);
                SetPage(*pages.GetPage(index), templateId);
            }
            sheet.Click(IDOK);
        });
        Send(job, command);
        ui::VerifyExpectations();
        if (!m_messages.empty()) ADD_FAILURE() << "The " << name << " sheet answered:\n" << m_messages;
    }

    void ChooseOptions(CDTWnd& job) {
        SetSheet(job, ID_JOB_OPTIONS, "option");
        SetSheet(job, ID_JOB_FILTER, "filter");
    }

    void ChooseSchedule(CDTWnd& job) {
        if (!job.GetSchWnd()) return;
        const ui::Window tab = ScheduleTab(job);
        if (Maybe(1) && Usable(tab, IDC_SCHEDULE_USE_ROTATION)) {
            tab.Click(IDC_SCHEDULE_USE_ROTATION);
            if (job.ActiveRotationPage()) {
                ChooseRotation(*job.ActiveRotationPage());
                return;
            }
        }
        if (Usable(tab, IDC_SCHEDULE_RULE)) {
            const int rule = static_cast<int>(m_random() % tab.Choices(IDC_SCHEDULE_RULE).size());
            tab.Select(IDC_SCHEDULE_RULE, rule);
            m_rulesSeen.insert(tab.Text(IDC_SCHEDULE_RULE));
            ChooseRuleValues(tab);
        }
        for (const int method :
             {IDC_SCHEDULE_METHOD_FULL, IDC_SCHEDULE_METHOD_DIFFERENTIAL, IDC_SCHEDULE_METHOD_INCREMENTAL}) {
            if (Maybe(1) && Usable(tab, method)) tab.Click(method);
        }
        if (Maybe(1) && Usable(tab, IDC_SCHEDULE_RUN_AT)) {
            tab.Check(IDC_SCHEDULE_RUN_AT);
            const VHTimeOfDay time{static_cast<int>(m_random() % 24), static_cast<int>(m_random() % 60), 0};
            ::SendMessage(tab.Item(IDC_SCHEDULE_RUN_AT_TIME).Handle(), VHTM_SETTIME, 0,
                          reinterpret_cast<LPARAM>(&time));
        }
    }

    void ChooseRotation(ui::Window rotation) {
        rotation.Click(Maybe() ? IDC_BK_ROTATION_SIMPLE : IDC_BK_ROTATION_GFS);
        rotation.SetText(IDC_BK_ROTATION_POOL, kPool);
        m_rulesSeen.insert("rotation");
        std::vector<int> days;
        for (int day = IDC_BK_ROTATION_FIRST_DAY; day < IDC_BK_ROTATION_FIRST_DAY + 7; ++day) {
            if (Usable(rotation, day)) days.push_back(day);
        }
        for (const int day : days) {
            if (Maybe(1)) ChooseAny(rotation, day, {});
        }
        // A rotation without a full backup asks whether it should be so; the operator wants one.
        const std::string full = LoadText(IDS_BK_DAY_FULL).GetString();
        if (!days.empty() && std::ranges::none_of(days, [&](int day) { return rotation.Text(day) == full; })) {
            rotation.Select(AnyOf(days), full);
        }
    }

    // Ticks some of the boxes, and leaves at least one ticked and at least one not, as the rule wants.
    void TickSome(ui::Window tab, int first, int last, bool leaveOneFree) {
        for (int id = first; id <= last; ++id) {
            if (Maybe()) tab.Check(id, !tab.IsChecked(id));
        }
        int ticked = 0;
        for (int id = first; id <= last; ++id) ticked += tab.IsChecked(id) ? 1 : 0;
        const int any = first + static_cast<int>(m_random() % (last - first + 1));
        if (ticked == 0 && !leaveOneFree) tab.Check(any);
        if (ticked == last - first + 1 && leaveOneFree) tab.Check(any, false);
    }

    static std::string Number(unsigned value) { return std::to_string(value); }

    // The values of whichever rule the page now shows.
    void ChooseRuleValues(ui::Window tab) {
        if (tab.IsVisible(IDC_SCHEDULE_INTERVAL)) {
            ChooseAny(tab, IDC_SCHEDULE_UNIT, {});
            tab.Type(IDC_SCHEDULE_INTERVAL, Number(1 + m_random() % 6));
        }
        if (tab.IsVisible(IDC_SCHEDULE_FIRST_DAY)) TickSome(tab, IDC_SCHEDULE_FIRST_DAY, IDC_SCHEDULE_LAST_DAY, false);
        if (tab.IsVisible(IDC_SCHEDULE_FIRST_WEEK)) {
            TickSome(tab, IDC_SCHEDULE_FIRST_WEEK, IDC_SCHEDULE_LAST_WEEK, false);
            ChooseAny(tab, IDC_SCHEDULE_WEEKDAY, {});
        }
        if (tab.IsVisible(IDC_SCHEDULE_MONTH_DAY)) tab.Type(IDC_SCHEDULE_MONTH_DAY, Number(1 + m_random() % 28));
        if (!tab.IsVisible(IDC_SCHEDULE_MONTHS)) return;
        // The custom rule: a period in its four fields, days excluded, and on a server with a calendar, exceptions.
        const std::pair<int, unsigned> fields[] = {
            {IDC_SCHEDULE_MONTHS, 3}, {IDC_SCHEDULE_DAYS, 10}, {IDC_SCHEDULE_HOURS, 24}, {IDC_SCHEDULE_MINUTES, 60}};
        for (const auto& [id, bound] : fields) {
            if (Maybe()) tab.Type(id, Number(m_random() % bound));
        }
        TickSome(tab, IDC_SCHEDULE_FIRST_EXCLUDED, IDC_SCHEDULE_LAST_EXCLUDED, true);
        // Only a backup on a server that keeps exceptions shows the tabs; a spin elsewhere in the window has their id.
        if (!Usable(tab, IDC_SCHEDULE_CALENDAR_TABS) ||
            tab.Item(IDC_SCHEDULE_CALENDAR_TABS).ClassName() != WC_TABCONTROLA) {
            return;
        }
        tab.Select(IDC_SCHEDULE_CALENDAR_TABS, 1);
        for (unsigned count = m_random() % 3; count > 0 && Usable(tab, IDC_BK_EXCEPTION_ADD); --count) {
            SYSTEMTIME day{2031, static_cast<WORD>(6 + m_random() % 3), 0, static_cast<WORD>(1 + m_random() % 28)};
            ::SendMessage(tab.Item(IDC_BK_EXCEPTION_DATE).Handle(), DTM_SETSYSTEMTIME, GDT_VALID,
                          reinterpret_cast<LPARAM>(&day));
            ChooseAny(tab, IDC_BK_EXCEPTION_KIND, {});
            tab.Click(IDC_BK_EXCEPTION_ADD);
            ++m_exceptions;
        }
        tab.Select(IDC_SCHEDULE_CALENDAR_TABS, 0);
    }

    // --- The roads

    enum class Submit { New, Replacing, Reopened };

    // Submits and gives the number of the job queued, or 0 with a failure that names the road. Only a new job is told
    // when to run and in which order; a reopened one goes as it comes.
    DWORD SubmitJob(CDTWnd& job, const Composition& composition, const char* road, Submit how = Submit::New) {
        const bool replacing = how == Submit::Replacing;
        const std::vector<QueuedJobInfo> before = Queue(GetParam());
        m_messages.clear();
        m_answered.clear();
        m_askedToDelete = false;
        if (job.GetMgrWndType() == MgrWndType::Purge) ui::ExpectMessage(kConfirmPurge);
        // A rotation shares the pool that its first submit made; the daily pool of a GFS rotation is kept as it is.
        // A pool that is not there yet is made, and the operator is told so.
        if (job.ActiveRotationPage()) {
            const bool gfs = ui::Window(*job.ActiveRotationPage()).IsChecked(IDC_BK_ROTATION_GFS);
            const std::string pool = std::string(kPool) + (gfs ? "_DLY" : "");
            if (!KSDBMediaPoolExists(ksGetDBHandle(GetParam(), job.GetServerType()), pool.c_str())) {
                ui::ExpectMessage(gfs ? IDS_JOB_GFS_POOLS_CREATED : IDS_JOB_POOL_CREATED);
            } else if (!replacing) {
                ui::ExpectMessage(gfs ? IDS_JOB_ASK_RENAME_GFS_POOL : IDS_JOB_ASK_USE_POOL, gfs ? IDNO : IDYES);
            }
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
        // The same record deletes the same files, so each road warns of that as the first submit did.
        if (m_firstAskedToDelete && *m_firstAskedToDelete != m_askedToDelete) {
            ADD_FAILURE() << road << ": the warning before deleting files was " << (m_askedToDelete ? "" : "not ")
                          << "shown, and at the first submit " << (m_askedToDelete ? "not" : "it was");
        }
        const std::vector<QueuedJobInfo> after = Queue(GetParam());
        if (after.size() == before.size() + (replacing ? 0 : 1) && !after.empty()) {
            if (!m_messages.empty()) ADD_FAILURE() << road << " queued the job, but answered:\n" << m_messages;
            return after.back().number;
        }
        ADD_FAILURE() << road << ": no job was queued. Messages:\n"
                      << m_messages << "Windows answered:\n"
                      << m_answered;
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
        m_messages.clear();
        ExpectFileDialog(file, composition.description);
        Send(job, command);
        ui::Pump();
        ui::VerifyExpectations();
        if (!m_messages.empty()) ADD_FAILURE() << "Saving " << file.filename().string() << " answered:\n" << m_messages;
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
        CheckReach(*job, composition.reach, where);
    }

    // Where a scan or a merge starts, and how far it reads, as the panel was set.
    static void CheckReach(const tagKSQJDATATRANSFER& job, const Reach& reach, const std::string& where) {
        if (!reach.start) return;
        const std::span<tagKSDMEDIA> media = job.Nodes().empty() ? std::span<tagKSDMEDIA>{} : job.Nodes()[0].Media();
        ASSERT_FALSE(media.empty()) << where << "no medium to read";
        const tagKSDMEDIA& medium = media.front();
        const bool unix = std::string_view(GetParam()) == kUnixServer;
        const bool all = *reach.start == Start::AllSessions;
        const bool bySequence = *reach.start == Start::MediaSequence;
        const int first = all ? 0 : std::atoi(reach.first);
        EXPECT_EQ(medium.tape.session, bySequence ? 0 : first) << where << "the first session";
        if (bySequence) {
            EXPECT_EQ(medium.tape.sequence, first) << where << "the media sequence to start at";
        }
        if (unix && !all) {
            EXPECT_EQ(medium.tape.lastSession, std::atoi(reach.last)) << where << "the last session";
        }
        if (all) {
            using Panel = CDTExpTBarScanMerge;
            const DWORD reads = unix && reach.oneMedium ? Panel::kReadOneMedium : Panel::kReadWholeSet;
            EXPECT_EQ(medium.flags.bits & (Panel::kReadOneMedium | Panel::kReadWholeSet), reads)
                << where << "how far it reads";
        }
        EXPECT_STREQ(medium.poolName ? medium.poolName : "", bySequence ? reach.pool : "") << where << "the pool";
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
        m_firstAskedToDelete.reset();
        const DWORD number = SubmitJob(job, composition, "the first submit");
        if (number == 0) return;
        m_firstRanNow = m_ranNow;
        m_firstAskedToDelete = m_askedToDelete;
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
    std::string m_answered;
    bool m_ranNow = false;
    bool m_firstRanNow = false;
    bool m_askedToDelete = false;
    std::optional<bool> m_firstAskedToDelete;
    int m_jobs = 0;
    int m_grouped = 0;
    int m_compared = 0;
    int m_pagesSet = 0;
    int m_exceptions = 0;
    const unsigned m_reachOffset = m_random() % 6;
    int m_reaches[3] = {};  // scans and merges by their start
    std::set<UINT> m_pagesSeen;
    std::set<std::string> m_rulesSeen;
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
    sweep::Report(
        "%s: %d kinds, 4 roads, %d jobs made (%d of them multistreamed in groups), %d pages set (%d different), "
        "%d repeat rules and rotations used (%d exceptions), scans and merges over %d all sessions, %d from a "
        "session and %d from a media sequence, %d records compared",
        GetParam(), static_cast<int>(JobKinds().size()), m_jobs, m_grouped, m_pagesSet,
        static_cast<int>(m_pagesSeen.size()), static_cast<int>(m_rulesSeen.size()), m_exceptions, m_reaches[0],
        m_reaches[1], m_reaches[2], m_compared);
}

INSTANTIATE_TEST_SUITE_P(Demo, Roundtrip, testing::Values(kWindowsServer, kNetWareServer, kUnixServer),
                         [](const auto& test) { return test.param; });

}  // namespace
