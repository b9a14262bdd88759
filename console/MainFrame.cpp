#include "console/MainFrame.h"

#include <wtsapi32.h>

#include "DT/options/preferences/LibraryFilterPage.h"
#include "DT/options/preferences/PreferenceSheet.h"
#include "DT/options/preferences/PruneLogPage.h"
#include "DT/platform/Console.h"
#include "console/ConsoleIds.h"
#include "console/DevicesWindow.h"
#include "console/QueueWindow.h"
#include "console/ServerDialog.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "host/services/FileChooser.h"

namespace {

static_assert(ID_NEW_BACKUP == kManagerBackup && ID_NEW_RESTORE == kManagerRestore && ID_NEW_COPY == kManagerCopy &&
              ID_NEW_COUNT == kManagerCount && ID_SHOW_QUEUE == kManagerJobQueue && ID_SHOW_DEVICES == kManagerDevices);

constexpr UINT kButtons[] = {ID_NEW_BACKUP, ID_NEW_RESTORE,  ID_NEW_COPY,  ID_OPEN_SCRIPT,   ID_SEPARATOR,
                             ID_SHOW_QUEUE, ID_SHOW_DEVICES, ID_SEPARATOR, ID_CHOOSE_SERVER, ID_PREFERENCES};
constexpr UINT kPanes[] = {ID_SEPARATOR, kStatusPaneFilter, ID_PANE_SERVER};

constexpr char kScriptExtension[] = "ksx";
constexpr char kTemplateExtension[] = "kst";

bool IsTemplate(const CString& path) {
    return path.Mid(path.ReverseFind('.') + 1).CompareNoCase(kTemplateExtension) == 0;
}

std::nullptr_t ReportLoadError(int error) {
    AfxMessageBox(FormatText(IDS_CONSOLE_CANNOT_OPEN, KSCoreErrorText(error)), MB_ICONSTOP, IDS_CONSOLE_CANNOT_OPEN);
    return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(MainFrame, CKSDesktopWindow)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_WTSSESSION_CHANGE, &MainFrame::OnSessionChange)
    ON_COMMAND_RANGE(ID_NEW_BACKUP, ID_NEW_RESTORE, &MainFrame::OnNewJob)
    ON_COMMAND_RANGE(ID_NEW_COPY, ID_NEW_COUNT, &MainFrame::OnNewJob)
    ON_COMMAND_RANGE(ID_NEW_COMPARE, ID_NEW_SHARE_BACKUP, &MainFrame::OnNewJob)
    ON_COMMAND(ID_OPEN_SCRIPT, &MainFrame::OnOpenScript)
    ON_COMMAND(ID_OPEN_TEMPLATE, &MainFrame::OnOpenTemplate)
    ON_COMMAND(ID_SHOW_QUEUE, &MainFrame::OnShowQueue)
    ON_COMMAND(ID_SHOW_DEVICES, &MainFrame::OnShowDevices)
    ON_COMMAND(ID_CHOOSE_SERVER, &MainFrame::OnChooseServer)
    ON_COMMAND(ID_PREFERENCES, &MainFrame::OnPreferences)
    ON_COMMAND(ID_REFRESH, &MainFrame::OnRefresh)
    ON_COMMAND(ID_JOB_CLOSE, &MainFrame::OnCloseWindow)
    ON_COMMAND(ID_EXIT, &MainFrame::OnClose)
    ON_COMMAND(ID_ABOUT, &MainFrame::OnAbout)
    ON_UPDATE_COMMAND_UI(ID_REFRESH, &MainFrame::OnUpdateWithWindow)
    ON_UPDATE_COMMAND_UI(ID_JOB_CLOSE, &MainFrame::OnUpdateWithWindow)
    ON_UPDATE_COMMAND_UI(ID_PANE_SERVER, &MainFrame::OnUpdateServerPane)
END_MESSAGE_MAP()

int MainFrame::OnCreate(CREATESTRUCT* create) {
    if (CKSDesktopWindow::OnCreate(create) == -1) return -1;
    if (!m_toolBar.Create(this) || !m_statusBar.Create(this)) return -1;
    m_toolBar.LoadBitmap(IDB_CONSOLE_TOOLBAR);
    m_toolBar.SetButtons(kButtons, std::ssize(kButtons));
    m_statusBar.SetIndicators(kPanes, std::ssize(kPanes));
    ::WTSRegisterSessionNotification(GetSafeHwnd(), NOTIFY_FOR_THIS_SESSION);
    return 0;
}

// Each window is closed in its own way first, so that those holding a queue lock release it.
void MainFrame::OnClose() {
    for (CKSMgrWnd* const window : Windows()) window->SendMessage(WM_CLOSE);
    ::WTSUnRegisterSessionNotification(GetSafeHwnd());
    CKSDesktopWindow::OnClose();
}

void MainFrame::Reveal() {
    if (m_revealed) return;
    m_revealed = true;
    ShowWindow(SW_SHOWDEFAULT);
    UpdateWindow();
}

// A box or dialog disables its owner while it is up: it must not stand in front of a window that is not on the screen.
void MainFrame::OnEnable(BOOL enable) {
    if (!enable) Reveal();
    CKSDesktopWindow::OnEnable(enable);
}

std::vector<CKSMgrWnd*> MainFrame::Windows() const {
    std::vector<CKSMgrWnd*> windows;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* const window = dynamic_cast<CKSMgrWnd*>(FromHandlePermanent(child))) windows.push_back(window);
    }
    return windows;
}

// From its creation on, a window deletes itself.
bool MainFrame::Open(std::unique_ptr<CKSMgrWnd> window) {
    const CWaitCursor wait;
    BOOL maximized = TRUE;
    const bool maximize = !MDIGetActive(&maximized) || maximized;
    CKSMgrWnd* const created = window.release();
    if (!created->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault, this)) {
        AfxMessageBox(IDS_CONSOLE_NO_WINDOW, MB_ICONSTOP);
        return false;
    }
    if (maximize) created->MDIMaximize();
    created->Startup();
    return true;
}

ManagerJobWindow* MainFrame::NewJob(UINT command) {
    return OpenJob(*FindJobKind(command), {});
}

ManagerJobWindow* MainFrame::OpenJobFile(const CString& path) {
    JobOrigin origin;
    if (const int error = KSCoreLoadJobFile(path, origin.job)) return ReportLoadError(error);
    if (!IsTemplate(path)) origin.path = path;  // Save must not write a script over the template
    return OpenLoadedJob(std::move(origin));
}

ManagerJobWindow* MainFrame::OpenQueuedJob(const CString& server, DWORD jobNumber, bool lock) {
    JobOrigin origin;
    if (const int error = KSCoreLoadQueuedJob(server, jobNumber, lock, origin.job)) return ReportLoadError(error);
    origin.mode = lock ? LoadMode::QueueLocked : LoadMode::QueueUnlocked;
    origin.jobNumber = jobNumber;
    const ServerType type = origin.job->GetServerType();
    ManagerJobWindow* const window = OpenLoadedJob(std::move(origin));
    if (!window && lock) JobQueueReleaseJob(server, jobNumber, 0, 0, type);
    return window;
}

ManagerJobWindow* MainFrame::OpenLoadedJob(JobOrigin origin) {
    if (const JobKind* const kind = FindJobKind(origin.job->jobType)) return OpenJob(*kind, std::move(origin));
    AfxMessageBox(FormatText(IDS_CONSOLE_UNKNOWN_JOB, static_cast<int>(origin.job->jobType)), MB_ICONSTOP,
                  IDS_CONSOLE_UNKNOWN_JOB);
    return nullptr;
}

ManagerJobWindow* MainFrame::OpenJob(const JobKind& kind, JobOrigin origin) {
    auto owned = std::make_unique<ManagerJobWindow>(kind, std::move(origin), ++m_jobWindowCount);
    ManagerJobWindow* const window = owned.get();
    return Open(std::move(owned)) ? window : nullptr;
}

template <class Window>
Window* MainFrame::ShowServerWindow(const CString& server) {
    for (CKSMgrWnd* const open : Windows()) {
        auto* const window = dynamic_cast<Window*>(open);
        if (!window || window->GetActiveServer().CompareNoCase(server) != 0) continue;
        window->MDIActivate();
        return window;
    }
    auto owned = std::make_unique<Window>();
    Window* const window = owned.get();
    ServerType type = window->GetActiveServerType();
    KSData.GetNetLink().GetHandle(server, &type, TRUE);
    window->SetActiveServer(server, FALSE);
    window->SetActiveServerType(type, FALSE);
    return Open(std::move(owned)) ? window : nullptr;
}

QueueWindow* MainFrame::ShowQueue(const CString& server) {
    return ShowServerWindow<QueueWindow>(server);
}

DevicesWindow* MainFrame::ShowDevices(const CString& server) {
    return ShowServerWindow<DevicesWindow>(server);
}

void MainFrame::AutoStart() {
    const AutoStartMode mode = ksGetAutoStartManager();
    if (mode == AutoStartMode::None) return;
    const UINT manager = mode == AutoStartMode::Fixed ? ksGetAutoStartManagerID() : ksGetAutoStartLastOpenManagerID();
    if (FindJobKind(manager) || manager == ID_SHOW_QUEUE || manager == ID_SHOW_DEVICES)
        SendMessage(WM_COMMAND, manager);
}

void MainFrame::OnManagerJQSpecial(const char* server, DWORD jobNumber, const char* /*serverGroup*/) {
    if (QueueWindow* const queue = ShowQueue(server)) queue->ShowJob(jobNumber);
}

void MainFrame::SetStatusText(UINT paneId, const char* text, BOOL update) {
    m_statusBar.SetPaneText(m_statusBar.CommandToIndex(paneId), text, update);
}

void MainFrame::OnNewJob(UINT command) {
    if (NewJob(command)) ksSetAutoStartLastOpenManagerID(command);
}

void MainFrame::OnOpenScript() {
    OpenChosenFile(kScriptExtension);
}

void MainFrame::OnOpenTemplate() {
    OpenChosenFile(kTemplateExtension);
}

void MainFrame::OpenChosenFile(const char* extension) {
    const CString path = host::ChooseJobFile(this, extension, host::FileUse::Open);
    if (!path.IsEmpty()) OpenJobFile(path);
}

void MainFrame::OnShowQueue() {
    if (ShowQueue(ksGetMDIChildHost(nullptr))) ksSetAutoStartLastOpenManagerID(ID_SHOW_QUEUE);
}

void MainFrame::OnShowDevices() {
    if (ShowDevices(ksGetMDIChildHost(nullptr))) ksSetAutoStartLastOpenManagerID(ID_SHOW_DEVICES);
}

void MainFrame::OnChooseServer() {
    ServerDialog dialog(ksGetMDIChildHost(nullptr), this);
    if (dialog.DoModal() != IDOK) return;
    const host::SiteServer& server = dialog.Chosen();
    if (auto* const window = dynamic_cast<CKSMgrWnd*>(MDIGetActive())) {
        window->ChangeServer(server.name.c_str(), server.type);
    } else {
        ksSetPreferedHost(server.name.c_str());
    }
}

void MainFrame::OnPreferences() {
    CDTPreferenceSheet sheet(IDS_TITLE_PREFERENCES, CDTPreferenceSheet::kModeFull, this);
    CDTOptDevicesPage libraryFilter(GetDMFilter(), TRUE);
    CDTOptDlgPruneActivityLogSetting pruning;
    sheet.AddPage(&libraryFilter);
    sheet.AddPage(&pruning);
    // What was applied stays in force when the sheet is then cancelled.
    const auto shown = [this] { return std::pair{*GetDMFilter(), ksGetShowWriteProtected()}; };
    const auto before = shown();
    if (sheet.DoModal() != IDOK && shown() == before) return;
    // The filter page has told the active window.
    for (CKSMgrWnd* const window : Windows()) {
        if (window == MDIGetActive()) continue;
        window->SendMessage(WM_MGR_SET_PREFERENCES, TRUE, reinterpret_cast<LPARAM>(GetDMFilter()));
    }
}

void MainFrame::OnRefresh() {
    constexpr WPARAM kInPlace = 1;
    CWnd* const window = MDIGetActive();
    if (!window) return;
    window->SendMessage(WM_MGR_REFRESH_ALL, kInPlace);
    window->SendMessageToDescendants(WM_MGR_REFRESH_ALL, kInPlace);
}

void MainFrame::OnCloseWindow() {
    if (CWnd* const window = MDIGetActive()) window->SendMessage(WM_CLOSE);
}

void MainFrame::OnAbout() {
    AfxMessageBox(IDS_CONSOLE_ABOUT, MB_ICONINFORMATION);
}

void MainFrame::OnUpdateWithWindow(CCmdUI* ui) {
    ui->Enable(MDIGetActive() != nullptr);
}

void MainFrame::OnUpdateServerPane(CCmdUI* ui) {
    ui->SetText(FormatText(ID_PANE_SERVER, ksGetMDIChildHost(nullptr), ServerTypeName(ksGetMDIChildHostType(nullptr))));
}

LRESULT MainFrame::OnSessionChange(WPARAM change, LPARAM) {
    if (change == WTS_CONSOLE_DISCONNECT || change == WTS_REMOTE_DISCONNECT) SetOffSession(true);
    if (change == WTS_CONSOLE_CONNECT || change == WTS_REMOTE_CONNECT) SetOffSession(false);
    return 0;
}
