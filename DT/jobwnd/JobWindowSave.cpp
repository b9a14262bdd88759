// The roads to a job script and a job template.

#include <array>

#include "DT/jobwnd/BufferGuard.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleWindow.h"
#include "DT/platform/Console.h"
#include "DT/platform/FileDlg.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/Tools.h"
#include "framework/ScopeExit.h"
#include "framework/Secret.h"

namespace {

constexpr char kScriptExtension[] = "ksx";
constexpr char kTemplateExtension[] = "kst";
constexpr UINT kFileDialogHelpId = 6166;
constexpr int kSaveFromWindow = 1;  // the job object's flag; the submit dialog passes 0

constexpr char kSettingsSection[] = "KSMgr";
constexpr char kScrambleKeySetting[] = "ScrambleKey";
constexpr char kDefaultScrambleKey[] = "q7Lm2Xv9Rb4Tn8Kc1Wz6Hd3Fs5Jy0Gp7Ue2Ao9Vi4Nk8Bt1D";
constexpr size_t kMaxScrambleKey = 255;

}  // namespace

void CDTWnd::OnFileSave() {
    SettlePendingChoices();
    if (CSchCustomPage* const custom = ActiveCustomPage(); custom && !custom->ValidateAndCollect(FALSE)) return;
    if (m_scriptPath.IsEmpty()) {
        OnFileSaveAs();
        return;
    }
    if (!FinishScheduleForSave()) return;

    BufferGuard buffers{m_job};
    if (PackageForScript() && WriteScript(m_scriptPath, kSaveFromWindow)) buffers.Keep();
}

void CDTWnd::OnUpdateFileSave(CCmdUI* ui) {
    ui->Enable(!m_scriptPath.IsEmpty());
}

void CDTWnd::OnFileSaveAs() {
    SettlePendingChoices();
    if (!FinishScheduleForSave()) return;
    const BufferGuard buffers{m_job};
    if (PackageForScript()) DoFileSaveAs(nullptr, kSaveFromWindow);
}

void CDTWnd::OnFileSaveTemplate() {
    SettlePendingChoices();
    if (!PackageForTemplate()) return;
    const auto file = AskForTemplateFile(this, m_job.m_description);
    if (!file) return;
    m_job.m_description = file->description;
    Header().hold = 0;
    WriteTemplate(file->path);
}

bool CDTWnd::FinishScheduleForSave() {
    if (ActiveRotationPage()) return FinishRotationPage();
    FreeRotationStuff();
    if (GetJobType() == QueueJobType::Backup) Header().jobType = QueueJobType::Backup;
    return true;
}

bool CDTWnd::PackageForScript() {
    return XPackageJob() && XPrePackUserInfo() && DtPackageJob() && DoSystemAccount(0) && FillScheduleInfoForSave();
}

bool CDTWnd::PackageForTemplate() {
    if (!FinishScheduleForSave()) return false;
    BufferGuard buffers{m_job};
    if (!XPackageJob()) return false;
    DtPackageJob();  // a template needs neither sources nor a destination
    DoSystemAccount(0);
    if (!FillScheduleInfoForTemplate()) return false;
    buffers.Keep();
    return true;
}

BOOL CDTWnd::FillScheduleInfoForSave() {
    if (CBKSchRotation* const rotation = ActiveRotationPage()) {
        if (!rotation->DoneDialog()) return FALSE;
        m_schedule->SetDataForScheduleJob(m_job);
    } else if (CSchCustomPage* const custom = ActiveCustomPage()) {
        if (!custom->ValidateAndCollect(TRUE)) return FALSE;
        // The run-now schedule has no repeat rule, so only a job that runs once may take it.
        const ScopedValue runNow{custom->m_runNow, custom->m_runNow && custom->m_methodIndex == RepeatRule::Once};
        // As on the submit road, the page writes its schedule after the run-now one, so that its fixed time stays.
        if (custom->m_runNow) SetDataForRunNow();
        m_schedule->SetDataForScheduleJob(m_job);
        if (!custom->m_runNow) ClearDestTapeForRepeat(Header());
    } else {
        return TRUE;
    }
    return DoSystemAccount(0);
}

bool CDTWnd::FillScheduleInfoForTemplate() {
    if (!m_schedule) return true;
    const ScopedValue runNow{m_schedule->GetCustomPage()->m_runNow, FALSE};
    SaveDTMethodSetting();
    return FillScheduleInfoForSave() != FALSE;
}

void CDTWnd::OnSetSysAccount() {
    DoSystemAccount(1);
}

BOOL CDTWnd::DoSystemAccount(int /*unused*/) {
    const ServerType type = GetActiveServerType();
    const CString domainName = type == ServerType::Windows ? ksGetDomainName2(m_server) : m_server;
    CString user;
    CString domain;
    CString password;
    const WipeOnExit wipe{password};
    if (type == ServerType::NetWare) {
        ksGetServerSecurity3(kAccountKindNetWare, kAccountSubKindNetWare, domainName, user, domain, password);
    } else {
        ksGetServerSecurity3(kAccountKindDomain, kAccountSubKindDomain, domainName, user, domain, password);
    }
    ReplaceJobText(Header().user, user);
    ReplaceJobText(Header().domain, domain.IsEmpty() ? domainName : domain);
    ReplaceJobSecret(Header().password, password);
    return TRUE;
}

void CDTWnd::DoFileSaveAs(CWnd* parent, int flag) {
    SaveScriptAs(parent, flag, IDS_JOB_SAVE_SCRIPT_TITLE, kScriptExtension);
}

void CDTWnd::DoFileSaveTemplate(CWnd* parent, int flag) {
    SaveScriptAs(parent, flag, IDS_JOB_SAVE_TEMPLATE_TITLE, kTemplateExtension);
}

void CDTWnd::SaveScriptAs(CWnd* parent, int flag, UINT titleId, const char* extension) {
    CKSFileDlg dialog{static_cast<WORD>(GetJobType()), titleId,   m_job.m_description,
                      parent ? parent : this,          extension, kFileDialogHelpId};
    if (dialog.DoModal() != IDOK) return;
    m_job.m_description = dialog.GetJobDescription();
    if (WriteScript(dialog.GetPathName(), flag)) AdoptPath(dialog.GetPathName());
}

bool CDTWnd::WriteScript(const CString& path, int flag) {
    const int error = m_job.SaveToFile(path, flag);
    if (error != 0) ksQueueJobErrorMsgBox(JobErrorKind::Save, error);
    return error == 0;
}

std::optional<CDTWnd::TemplateFile> CDTWnd::AskForTemplateFile(CWnd* parent, const CString& description) {
    CKSFileDlg dialog{static_cast<WORD>(Header().jobType),
                      IDS_JOB_SAVE_TEMPLATE_TITLE,
                      description,
                      parent,
                      kTemplateExtension,
                      kFileDialogHelpId};
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return TemplateFile{dialog.GetPathName(), dialog.GetJobDescription()};
}

void CDTWnd::WriteTemplate(const CString& path) {
    m_job.SetCStrings2();
    // A template fits any server, so it is written from a copy of the header that names none.
    char nothing[] = "";
    tagKSQJDATATRANSFER header = Header();
    header.nodeCount = 0;
    header.server = nothing;
    header.domain = nothing;
    // The window does not take the template's path: its Save writes a script, which would replace the template.
    if (const int error = KSCoreSaveJobTemplate(m_job.m_description, path, 0, &header, sizeof header); error != 0) {
        ksQueueJobErrorMsgBox(JobErrorKind::Save, error);
    }
}

void CDTWnd::AdoptPath(const CString& path) {
    if (IsQueuedJob()) return;
    m_scriptPath = path;
    ChangeCaption();
}

void CDTWnd::Crypt(CString& text) {
    std::array<char, kMaxScrambleKey + 1> key{};
    VHToolGetConfigString(nullptr, kSettingsSection, nullptr, kScrambleKeySetting, kDefaultScrambleKey, key);
    text = Scramble(text, key[0] ? key.data() : kDefaultScrambleKey);
}
