// Random commands, keys, pastes, resizes, server changes and closes on the real console, while the tape servers move
// tapes and stop and start. The operator also composes jobs, submits, saves and modifies them; each job that reaches
// the queue is opened again from there and replaced unchanged, and must come back as the same record. The checked build
// traps what goes astray. A seed repeats a run only on the same machine at the same load, so a failure about a job
// tells all that the operator and the tape servers did in the window that queued it; with --gtest_fail_fast the
// operator stops at the first failure.
#include <fstream>
#include <map>
#include <set>

#include "DT/devviews/providers/AutoRefreshWnd.h"
#include "DT/platform/DesktopWindow.h"
#include "DT/platform/TapeServer.h"
#include "framework/ScopeExit.h"
#include "host/Host.h"
#include "host/tapeserver/Simulator.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"

namespace {

using jobs::kQueueReplace;
using jobs::kRanNow;

// ORed into the road of a replace: the job was queued while its tape engine could not count the drives of its group,
// and at its replace the running engine counted them.
constexpr unsigned kDrivesCountedAtReplace = 1 << 9;
constexpr jobs::ExpectedChange kCountedStreams{
    "options.streamCount", kQueueReplace,
    "the tape engine could not count the group's drives when the job was queued, and counts them at its replace",
    kDrivesCountedAtReplace};

constexpr UINT kNewJobs[] = {ID_NEW_BACKUP, ID_NEW_BACKUP, ID_NEW_RESTORE, ID_NEW_COPY,
                             ID_NEW_COUNT,  ID_NEW_MERGE,  ID_NEW_COMPARE, ID_NEW_TAPE_COPY};
constexpr const char* kServers[] = {kWindowsServer, kNetWareServer, kUnixServer};
constexpr UINT kCommands[] = {
    ID_JOB_RUN,          ID_JOB_RUN,    ID_JOB_SAVE_AS,     ID_JOB_SAVE,        ID_SAVE_TEMPLATE,
    ID_JOB_OPTIONS,      ID_JOB_FILTER, ID_JOB_CYCLE_VIEWS, ID_JOB_VIEW_SOURCE, ID_JOB_VIEW_DESTINATION,
    ID_JOB_VIEW_SCHEDULE};
// What a source tree may offer; a tree that lacks one is left alone.
const std::vector<std::string> kSources[] = {
    {"Windows Agents", "MAPLE", "C:"}, {"Windows Agents", "MAPLE", "D:"}, {"Windows Agents", "ROWAN", "C:"}};
const std::map<std::string, std::vector<const char*>> kGroups{
    {kWindowsServer, {"LIBRARY", "LIBRARY", "VAULT", "MIRROR", "*"}},
    {kNetWareServer, {"AUTOLOAD", "SINGLE", "*"}},
    {kUnixServer, {"EAST", "WEST", "*"}}};
// The module says so in its log each time that it takes a changed slot by the changer's time stamp.
constexpr char kSlotTakenByStamp[] = "TIMESTAMPED_SLOTUPDATE: slot ";
constexpr UINT kKeys[] = {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_SPACE, VK_END, VK_NEXT};
const std::string kPastes[] = {"", "0", "-1", "99999999999", "*", "a|b\\", "%s%n", std::string(300, 'W')};

class CarelessOperator : public JobFixture {
protected:
    template <class Choices>
    const auto& AnyOf(const Choices& choices) {
        return choices[m_random() % std::size(choices)];
    }

    // What happened in the job window of the moment, told when a job that it queued fails its check.
    template <class... Values>
    void Note(const char* format, Values... values) {
        m_story += FormatString("\n  %6d ", m_actions).Str() + FormatString(format, values...).Str();
    }

    static std::string Named(HWND window) {
        const ui::Window named{window};
        return FormatString("%s %d \"%s\"", named.ClassName().c_str(), ::GetDlgCtrlID(window),
                            named.Text().substr(0, 40).c_str())
            .Str();
    }

    void UseAnyControl(ui::Window parent) {
        std::vector<ui::Window> controls = parent.Descendants();
        std::erase_if(controls, [](ui::Window control) {
            const bool takesInput = control.ClassName() != WC_STATIC && !::GetWindow(control.Handle(), GW_CHILD);
            return !::IsWindowVisible(control.Handle()) || !::IsWindowEnabled(control.Handle()) ||
                   !(takesInput || control.ClassName().starts_with("Sys") || control.ClassName() == WC_COMBOBOX);
        });
        if (controls.empty()) return;
        ++m_actions;
        const HWND control = AnyOf(controls).Handle();
        const std::string kind = ui::Window{control}.ClassName();
        const std::string where = Named(control) + " in " + Named(parent.Handle());
        if (kind == WC_BUTTON) {
            Note("clicked %s", where.c_str());
            ::SendMessage(control, BM_CLICK, 0, 0);
        } else if (kind == WC_EDIT) {
            const std::string& paste = AnyOf(kPastes);
            Note("pasted \"%s\" into %s", paste.substr(0, 20).c_str(), where.c_str());
            ::SendMessage(control, EM_SETSEL, 0, -1);
            ::SendMessage(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(paste.c_str()));
        } else {
            Note("keys on %s", where.c_str());
            for (int key = 0; key < 4; ++key) ::SendMessage(control, WM_KEYDOWN, AnyOf(kKeys), 1);
        }
    }

    void Answer(ui::Window dialog) {
        if (m_checking) return AnswerPlainly(dialog);
        // Mostly a name that can be saved under, so that the saved jobs come back through the queue.
        if (dialog.Has(IDC_SAVE_JOB_PATH) && m_random() % 4 != 0) {
            dialog.SetText(IDC_SAVE_JOB_PATH, FormatString("job%u", m_random() % 8).Str());
        }
        Fiddle(dialog);
    }

    void Fiddle(ui::Window dialog) {
        constexpr int kDeepestDialog = 3;
        constexpr int kActionsInDialog = 12;
        if (ui::IsMessageBox(dialog) || m_depth == kDeepestDialog) return;
        ++m_depth;
        CWnd& window = dialog.As<CWnd>();
        const bool submitting = dialog.Has(IDC_SUBMIT_RUN_NOW);
        const int actions = static_cast<int>(m_random() % kActionsInDialog);
        for (int action = 0; action < actions && window.IsModalRunning(); ++action) {
            // What the submit dialog shows when it is closed is what the job becomes.
            if (submitting) m_ranNow = dialog.IsChecked(IDC_SUBMIT_RUN_NOW);
            UseAnyControl(dialog);
            if (m_random() % 4 == 0) ActAsTapeServer();
        }
        // Mostly OK; what is left open is cancelled.
        if (window.IsModalRunning() && m_random() % 4 != 0) {
            if (submitting) m_ranNow = dialog.IsChecked(IDC_SUBMIT_RUN_NOW);
            dialog.Command(IDOK);
        }
        --m_depth;
    }

    // The check replaces a job as it stands: yes to every question, OK to every dialog.
    void AnswerPlainly(ui::Window dialog) {
        if (ui::IsMessageBox(dialog)) {
            char text[512] = "";
            ::GetDlgItemText(dialog.Handle(), 0xFFFF, text, sizeof text);
            m_messages += std::string{" \""} + text + "\"";
            ::SendMessage(dialog.Handle(), WM_COMMAND, ::GetDlgItem(dialog.Handle(), IDYES) ? IDYES : IDOK, 0);
        } else if (dialog.Has(IDOK)) {
            m_submitShown |= dialog.Has(IDC_SUBMIT_RUN_NOW);
            dialog.Click(IDOK);
        }
    }

    // Moves a tape between two places of a server's hardware, or stops its engine, starts it or has it run again. Half
    // the moves are within a changer of the Windows server, whose views take changed slots by time stamp.
    void ActAsTapeServer() {
        using namespace host::tape;
        if (BringEnginesBack()) RefreshDeviceViews();
        const bool inWindowsChanger = m_random() % 2 == 0;
        const char* name = inWindowsChanger ? kWindowsServer : AnyOf(kServers);
        Simulator* server = Simulator::Find(name);
        if (server == nullptr) return;
        ++m_serverEvents;
        if (!inWindowsChanger && m_random() % 10 == 0) {
            constexpr TapeEngine kNext[] = {TapeEngine::Stopped, TapeEngine::Running, TapeEngine::Starting};
            server->SetEngine(kNext[static_cast<int>(server->Engine())]);
            Note("the tape engine of %s %s", name, EngineState(*server));
            return RefreshDeviceViews();
        }
        const std::vector<Place> places = server->Read([&](const Hardware& hardware) {
            std::vector<Place> all;
            for (WORD device = 0; device < hardware.devices.size(); ++device) {
                const int slots = static_cast<int>(hardware.devices[device].slots.size());
                if (inWindowsChanger && slots == 0) continue;
                for (int slot = slots == 0 ? Place::kNoSlot : 0; slot < slots; ++slot) all.push_back({device, slot});
            }
            return all;
        });
        if (places.size() < 2) return;
        const Place first = AnyOf(places);
        std::vector<Place> others = places;
        if (inWindowsChanger) std::erase_if(others, [&](const Place& place) { return place.device != first.device; });
        const Place second = AnyOf(others);
        if (first.device != second.device || first.slot != second.slot) server->SwapTapes(first, second);
        Note("%s swapped the tapes of device %d slot %d and device %d slot %d", name, first.device, first.slot,
             second.device, second.slot);
        server->WaitForCallbacks();
        RefreshDeviceViews();
    }

    // A stopped engine is started again, and a starting one comes to run, each a few events of the tape servers later:
    // a stop that lasted for the rest of a short run would leave no job to queue on that server, and no changed slot
    // to take by time stamp when the server is the Windows one.
    bool BringEnginesBack() {
        using namespace host::tape;
        constexpr unsigned kEventsPerStep = 4;  // on average
        bool moved = false;
        for (const char* name : kServers) {
            Simulator* server = Simulator::Find(name);
            if (server == nullptr || server->Engine() == TapeEngine::Running || m_random() % kEventsPerStep != 0)
                continue;
            server->SetEngine(server->Engine() == TapeEngine::Stopped ? TapeEngine::Starting : TapeEngine::Running);
            Note("the tape engine of %s %s", name, EngineState(*server));
            moved = true;
        }
        return moved;
    }

    static const char* EngineState(const host::tape::Simulator& server) {
        constexpr const char* kStates[] = {"runs", "is starting", "stopped"};  // in the order of TapeEngine
        return kStates[static_cast<int>(server.Engine())];
    }

    // What the device views' timers do, at once, so that a seed repeats the run.
    static void RefreshDeviceViews() {
        const CWnd* desktop = ksGetDesktopWindow();
        std::vector<HWND> timers;
        for (HWND child = ::GetTopWindow(desktop->GetSafeHwnd()); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (dynamic_cast<CDMAutoRefreshWnd*>(CWnd::FromHandlePermanent(child)) != nullptr) timers.push_back(child);
        }
        // A refresh may close a view, and its timer with it.
        for (HWND timer : timers) {
            if (::IsWindow(timer)) ::SendMessage(timer, WM_TIMER, IDT_DM_AUTOREFRESH, 0);
        }
    }

    static void RunEveryEngine() {
        for (const char* name : kServers) {
            if (auto* server = host::tape::Simulator::Find(name)) server->SetEngine(host::tape::TapeEngine::Running);
        }
    }

    // Ticks a source that the window's tree offers, gives its machine an account, and picks a group.
    void Compose(CDTWnd& job) {
        ++m_actions;
        // What this kind of job, or this server, lacks or has disabled is left alone.
        try {
            if (CDiskTreeWnd* tree = job.SourceDiskTree()) {
                const Path source = m_random() % 4 == 0 ? LocalPath(m_file) : AnyOf(kSources);
                Note("ticked %s", source.back().c_str());
                if (Item(*tree, source).GetTick() != TickState::Ticked) Tick(*tree, source);
                const Path machine = source.front() == "Windows Agents" ? Path{source[0], source[1]} : Path{source[0]};
                if (CTreeItem& item = Item(*tree, machine); item.m_security) item.m_security->user = "operator";
            }
            const CDTExplorer* destination = job.GetDestWnd();
            const auto groups = kGroups.find(job.GetServerName().Str());
            if (destination && destination->GetGroupTreeWnd() && groups != kGroups.end()) {
                const char* group = AnyOf(groups->second);
                Note("chose the group %s", group);
                ChooseGroup(job, group);
            }
        } catch (const std::runtime_error&) {
        }
    }

    // The bytes of every queued job's file, by server and number.
    using QueueFiles = std::map<std::pair<std::string, DWORD>, std::string>;
    static QueueFiles ReadQueues() {
        QueueFiles files;
        for (const char* server : kServers) {
            for (const QueuedJobInfo& job : Queue(server)) {
                files[{server, job.number}] = sandbox::ReadFile(jobs::QueuedJobFile(server, job.number));
            }
        }
        return files;
    }

    static std::set<std::string> ServersWithoutTapeEngine() {
        std::set<std::string> servers;
        for (const char* name : kServers) {
            const auto* server = host::tape::Simulator::Find(name);
            if (server && server->Engine() != host::tape::TapeEngine::Running) servers.insert(name);
        }
        return servers;
    }

    // Sends the command, and checks each job that it queued or replaced.
    void SendAndCheck(CDTWnd& job, UINT command) {
        const QueueFiles before = ReadQueues();
        // A job is packaged before any dialog of its submit, so with the engines that run now.
        const std::set<std::string> unasked = ServersWithoutTapeEngine();
        m_ranNow = false;
        Note("sent the command %u", command);
        Send(job, command);
        ui::Pump();
        for (const auto& [place, bytes] : ReadQueues()) {
            const auto earlier = before.find(place);
            if (earlier != before.end() && earlier->second == bytes) continue;
            ++(earlier == before.end() ? m_queued : m_replaced);
            Note("%s job %lu of %s", earlier == before.end() ? "queued" : "replaced", place.second,
                 place.first.c_str());
            CheckReplace(place.first.c_str(), place.second, m_ranNow, unasked.contains(place.first));
        }
    }

    // Only a running tape engine can say that a group cannot multiplex. A multiplexing job queued while the engine was
    // down is refused for that at its replace, once the engine runs, and with no other word.
    bool RefusedAsUnaskedMultiplexing(const char* server, DWORD number) const {
        LoadedJob job;
        const bool multiplexes = KSCoreLoadQueuedJob(server, number, false, job) == 0 && job->options &&
                                 job->options->flags.Has(OptionFlag::Multiplexing);
        const auto* tapes = host::tape::Simulator::Find(server);
        const bool running = tapes && tapes->Engine() == host::tape::TapeEngine::Running;
        const std::string refusal = LoadText(IDS_CONSOLE_NO_MULTIPLEXING).Str();
        return multiplexes && running && !m_submitShown && m_messages == " \"" + refusal + "\"";
    }

    // Only a running tape engine counts a group's drives, so a multistreamed job queued while it could not holds the
    // count that its window had. Replaced once the engine runs, it gets a stream for each drive of its group.
    static bool CountedDrivesAtReplace(const char* server, DWORD number, const LoadedJob& queued) {
        LoadedJob replaced;
        if (!queued || KSCoreLoadQueuedJob(server, number, false, replaced) != 0) return false;
        const auto byDrives = [](const LoadedJob& job) {
            return job->flags.Has(JobFlag::Multistreaming) && job->options &&
                   job->options->streamMode == StreamMode::GroupDriveCount && job->destination &&
                   job->destination->FirstTape();
        };
        if (!byDrives(queued) || !byDrives(replaced)) return false;
        const std::string group = replaced->destination->FirstTape()->groupName;
        const TSIHANDLE* const tapes = ksGetTsiHandle(server);  // null while the engine does not run
        DWORD drives = 0;
        if (!tapes || TSIGetGroupDriveCount(*tapes, group.c_str(), &drives) != 0) return false;
        const WORD streams = drives >= 1 && drives <= kMaxStreams ? static_cast<WORD>(drives) : 1;
        return replaced->options->streamCount == streams && queued->options->streamCount != streams;
    }

    static void Snapshot(const char* server, DWORD number, const std::filesystem::path& copy) {
        std::filesystem::remove(copy);
        std::filesystem::copy_file(jobs::QueuedJobFile(server, number), copy);
    }

    // Opens the job from the queue, replaces it as it stands, and compares what was queued with what comes back.
    void CheckReplace(const char* server, DWORD number, bool ranNow, bool queuedUnasked) {
        const std::filesystem::path queued =
            sandbox::Folder() / FormatString("%s-%lu-queued.job", server, number).Str();
        const std::filesystem::path replaced =
            queued.parent_path() / FormatString("%s-%lu-replaced.job", server, number).Str();
        Snapshot(server, number, queued);
        LoadedJob queuedJob;
        if (KSCoreLoadQueuedJob(server, number, false, queuedJob) != 0) queuedJob.reset();
        m_checking = true;
        const ScopeExit careless{[this] { m_checking = false; }};
        CDTWnd* reopened = nullptr;
        try {
            reopened = &OpenQueuedJob(number, true, server);
        } catch (const std::runtime_error& fault) {
            ADD_FAILURE() << "Job " << number << " of " << server
                          << " cannot be opened from the queue: " << fault.what() << Story();
            return;
        }
        const HWND window = reopened->m_hWnd;
        const std::string kind = ui::Window{window}.Text();  // the window's title names the kind of job
        m_messages.clear();
        m_submitShown = false;
        Send(*reopened, ID_JOB_RUN);
        ui::Pump();
        if (!m_submitShown || !ui::WaitUntil([&] { return !::IsWindow(window); })) {
            if (queuedUnasked && RefusedAsUnaskedMultiplexing(server, number)) {
                ++m_refusedUnasked;
            } else {
                ADD_FAILURE() << "Job " << number << " (" << kind << ") of " << server
                              << " was not replaced as it stood; it said:" << m_messages << Story();
            }
            if (::IsWindow(window)) ::SendMessage(window, WM_CLOSE, 0, 0);
            return;
        }
        Snapshot(server, number, replaced);
        ++m_compared;
        unsigned road = kQueueReplace | (ranNow ? unsigned{kRanNow} : 0U);
        if (queuedUnasked && CountedDrivesAtReplace(server, number, queuedJob)) {
            road |= kDrivesCountedAtReplace;
            ++m_countedAtReplace;
        }
        std::vector<jobs::ExpectedChange> changes(std::begin(jobs::kFieldsThatMustChange),
                                                  std::end(jobs::kFieldsThatMustChange));
        changes.push_back(kCountedStreams);
        for (const std::string& fault : jobs::JobFileDifferences(queued, replaced, road, changes)) {
            ADD_FAILURE() << "Job " << number << " (" << kind << ") of " << server << ", road \""
                          << jobs::RoadName(road) << "\": " << fault << Story();
        }
    }

    std::string Story() const { return "\nIn the window that queued it:" + m_story; }

    // The scripts and templates that the operator has saved.
    static std::vector<std::filesystem::path> SavedJobs() {
        std::vector<std::filesystem::path> saved;
        for (const auto& entry : std::filesystem::directory_iterator(sandbox::Folder())) {
            if (entry.path().extension() == ".ksx" || entry.path().extension() == ".kst") saved.push_back(entry.path());
        }
        return saved;
    }

    // A new job mostly; else a job of the queue to modify, or a job saved before.
    CDTWnd& OpenAnyJob() {
        // The first is a backup on the Windows server, whose group tree takes the changer's slots by time stamp.
        if (m_windows++ == 0) return NewJob(ID_NEW_BACKUP, kWindowsServer);
        m_story.clear();
        const unsigned dice = m_random() % 4;
        try {
            std::vector<std::pair<const char*, DWORD>> queued;
            for (const char* server : kServers) {
                for (const QueuedJobInfo& job : Queue(server)) queued.emplace_back(server, job.number);
            }
            const std::vector<std::filesystem::path> saved = SavedJobs();
            if (dice == 0 && !queued.empty()) {
                const auto [server, number] = AnyOf(queued);
                Note("opened job %lu of %s from the queue", number, server);
                ++m_modified;
                return OpenQueuedJob(number, true, server);
            }
            if (dice == 1 && !saved.empty()) {
                ++m_reopenedFiles;
                const std::filesystem::path& file = AnyOf(saved);
                Note("opened the job file %s", file.filename().string().c_str());
                return OpenJobFile(file.string().c_str());
            }
        } catch (const std::runtime_error&) {
            // A locked job, or a file that the console refuses with a message; a new job then.
        }
        Note("opened a new job");
        return NewJob(AnyOf(kNewJobs), AnyOf(kServers));
    }

    void UseOneJobWindow(int actionCount) {
        CDTWnd& job = OpenAnyJob();
        const HWND window = job.m_hWnd;
        Note("the window is \"%s\" on %s", ui::Window{window}.Text().c_str(), job.GetServerName().Str());
        for (const int end = m_actions + actionCount; m_actions < end && ::IsWindow(window) && !StopsHere();
             ui::Pump()) {
            const unsigned dice = m_random() % 24;
            if (dice >= 20) {
                ActAsTapeServer();
            } else if (dice >= 8) {
                UseAnyControl(window);
                continue;
            }
            ++m_actions;
            if (dice >= 3) Compose(job);
            if (dice >= 3 && ::IsWindow(window)) SendAndCheck(job, ID_JOB_RUN);
            if (dice == 2) SendAndCheck(job, AnyOf(kCommands));
            if (dice == 1) Note("chose another server");
            if (dice == 1) Command(ID_CHOOSE_SERVER);
            if (dice == 0) Frame().MoveWindow(CRect{0, 0, 200 + int(m_random() % 900), 150 + int(m_random() % 600)});
            if (::IsWindow(window)) job.MDIActivate();
        }
        if (::IsWindow(window)) ::SendMessage(window, WM_CLOSE, 0, 0);
        TakeLog();
    }

    // Counts the changed slots that the module took by time stamp, and empties its log.
    void TakeLog() {
        {
            std::ifstream log{host::LogFilePath()};
            for (std::string line; std::getline(log, line);)
                m_slotsByStamp += line.find(kSlotTakenByStamp) != line.npos;
        }
        std::ofstream{host::LogFilePath(), std::ios::trunc};
    }

    bool StopsHere() const { return GTEST_FLAG_GET(fail_fast) && HasFailure(); }

    std::mt19937 m_random = sweep::SeededRandom();
    const std::filesystem::path m_file = sandbox::WriteFile("Sources/notes.txt", "text").make_preferred();
    int m_actions = 0;
    int m_serverEvents = 0;
    int m_depth = 0;
    int m_windows = 0;
    bool m_checking = false;
    std::string m_story;
    std::string m_messages;  // what the check was told
    bool m_submitShown = false;
    bool m_ranNow = false;
    int m_queued = 0;
    int m_replaced = 0;
    int m_modified = 0;
    int m_reopenedFiles = 0;
    int m_compared = 0;
    int m_refusedUnasked = 0;
    int m_countedAtReplace = 0;
    int m_slotsByStamp = 0;
};

TEST_F(CarelessOperator, BreaksNothing) {
    constexpr int kActionsPerWindow = 30;
    constexpr int kSeveralJobs = 3;
    // The operator reaches the queue and the changer's stamps by chance. A run that has not done both by its length
    // goes on, up to four times as long, so that no seed skips the roads that this sweep is for.
    constexpr int kLongestStretch = 4;
    // What the operator saves under a relative name lands in the sandbox, which cannot be emptied while it is the
    // working folder.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    ASSERT_TRUE(::SetCurrentDirectory(sandbox::Folder().string().c_str()));
    const ScopeExit leaveSandbox{[&] { ::SetCurrentDirectory(startFolder.string().c_str()); }};
    ui::AnswerOtherWindows([this](ui::Window dialog) { Answer(dialog); });
    host::SetDebugLog(true);
    Command(ID_SHOW_DEVICES);
    const int wanted = sweep::Rounds(200, 20'000);
    const auto reachedItsRoads = [&] { return m_queued >= kSeveralJobs && m_slotsByStamp > 0; };
    while (!StopsHere() && (m_actions < wanted || (!reachedItsRoads() && m_actions < kLongestStretch * wanted)))
        UseOneJobWindow(kActionsPerWindow);

    RunEveryEngine();
    EXPECT_TRUE(sweep::IsHeapSound());
    for (const char* server : kServers) {
        for (const QueuedJobInfo& job : Queue(server)) EXPECT_EQ(job.fault, "");
    }
    // Else the operator has missed the roads that this sweep is for, unless it stopped at a failure.
    if (!StopsHere()) {
        EXPECT_GE(m_queued, kSeveralJobs);
        EXPECT_GT(m_slotsByStamp, 0);
    }
    sweep::Report(
        "%d actions, %d moves and stops of the tape servers, %d jobs queued and %d replaced, %d job files saved, "
        "%d windows opened on a queued job and %d on a job file, %d jobs reopened and compared, %d multiplexing "
        "jobs queued while the tape engine was down and refused at their replace, %d multistreamed jobs queued while "
        "it was down whose replace counted the drives of their group, %d changed slots taken by time stamp",
        m_actions, m_serverEvents, m_queued, m_replaced, static_cast<int>(SavedJobs().size()), m_modified,
        m_reopenedFiles, m_compared, m_refusedUnasked, m_countedAtReplace, m_slotsByStamp);
}

}  // namespace
