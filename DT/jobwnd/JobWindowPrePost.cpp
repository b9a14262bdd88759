// The commands that run before and after a job, between their three pages and the job record.

#include <cstdlib>
#include <string>

#include "DT/common/filters/FilterPack.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/options/job/PrePostPages.h"
#include "DT/options/job/PrePostUnixPage.h"
#include "framework/Secret.h"

namespace {

using enum PrePostFlag;
using PrePostFlags = BitFlags<PrePostFlag>;

template <class Page>
struct Check {
    PrePostFlag flag;
    int Page::* value;
};

// Stored only while the page's exit-code rule is on.
template <class Page>
constexpr Check<Page> kExitActions[] = {
    {ExitSkipsDelay, &Page::m_skipDelay},
    {ExitSkipsJob, &Page::m_skipJob},
    {ExitSkipsPost, &Page::m_skipPostCommand},
};

constexpr Check<PrePostOptions> kPostConditions[] = {
    {NoPostIfFailed, &PrePostOptions::m_skipPostIfFailed},
    {NoPostIfIncomplete, &PrePostOptions::m_skipPostIfIncomplete},
    {NoPostIfComplete, &PrePostOptions::m_skipPostIfComplete},
};

// A loaded job only switches checks on; the window's own job switches them off too.
enum class Checks { Add, Replace };

void ShowCheck(int& value, bool on, Checks how) {
    if (on || how == Checks::Replace) value = on;
}

PrePostFlags FlagsOf(const tagKSQJDATATRANSFER& job) {
    return job.options ? job.options->prePostFlags : PrePostFlags{};
}

template <class Page>
void ShowCommands(const CString& pre, const CString& post, WORD delay, Page& page) {
    page.m_preCommand = pre;
    page.m_postCommand = post;
    page.m_delay = delay;
}

template <class Page>
void StoreCommands(const Page& page, CKSQJob& job) {
    job.m_preCommand = page.m_preCommand;
    job.m_postCommand = page.m_postCommand;
    job.m_header.commandDelay = static_cast<WORD>(page.m_delay);
}

template <class Page>
void ShowExitActions(PrePostFlags flags, Page& page, Checks how) {
    for (const auto& [flag, value] : kExitActions<Page>) ShowCheck(page.*value, flags.Has(flag), how);
}

template <class Page>
void StoreExitActions(const Page& page, PrePostFlags& flags) {
    for (const auto& [flag, value] : kExitActions<Page>) flags.Set(flag, page.m_onExitCode && page.*value);
}

// The page may still hold the password that it showed before, which the stored one replaces.
void ShowPassword(CString& shown, const char* stored) {
    AssignSecret(shown, stored ? stored : "");
}

void ShowWindowsRules(const tagKSQJDATATRANSFER& job, PrePostOptions& page, Checks how) {
    const PrePostFlags flags = FlagsOf(job);
    if (job.options) {
        page.m_runAsUser = job.options->runAsUser;
        ShowPassword(page.m_runAsPassword, job.options->runAsPassword);
    }
    page.m_exitCode = job.exitCode;
    ShowCheck(page.m_onExitCode, flags.Has(ExitSkipsDelay, ExitSkipsJob, ExitSkipsPost) || job.exitCode != 0, how);
    ShowExitActions(flags, page, how);
    for (const auto& [flag, value] : kPostConditions) ShowCheck(page.*value, flags.Has(flag), how);
}

void ShowUnixExitCode(const CString& text, int op, CDTOptDlgPrePostUx& page) {
    page.m_exitCodeText = text;
    page.m_operator = op;
    if (CDTOptDlgPrePostUx::TakesNumber(op)) page.m_exitCodeNumber = std::atoi(text);
}

// A job without an exit-code text compares for equality with its plain exit code.
void ShowUnixExitCode(const tagKSQJDATATRANSFER& job, CDTOptDlgPrePostUx& page) {
    const CString text = job.options->exitCodeText;
    if (text.IsEmpty()) {
        ShowUnixExitCode(std::to_string(job.exitCode), CDTOptDlgPrePostUx::kEqualTo, page);
    } else {
        ShowUnixExitCode(text, static_cast<int>(job.options->exitCodeOperator) - 1, page);
    }
}

}  // namespace

void CDTWnd::SetDTPrePostOptions() {
    const tagKSQJDATATRANSFER* const job = GetScriptData();
    if (!job || !m_pages.prePost) return;
    ShowCommands(job->preCommand, job->postCommand, job->commandDelay, *m_pages.prePost);
    ShowWindowsRules(*job, *m_pages.prePost, Checks::Add);
}

void CDTWnd::RestoreDTPrePostOptions() {
    if (!m_pages.prePost) return;
    ShowCommands(m_job.m_preCommand, m_job.m_postCommand, Header().commandDelay, *m_pages.prePost);
    ShowWindowsRules(Header(), *m_pages.prePost, Checks::Replace);
}

void CDTWnd::GetDTPrePostOptions() {
    if (!m_pages.prePost) return;
    const PrePostOptions& page = *m_pages.prePost;
    StoreCommands(page, m_job);
    Header().exitCode = static_cast<WORD>(page.m_exitCode);

    tagDTOPTIONEX* const options = Header().options;
    if (!options) return;
    ReplaceJobText(options->runAsUser, page.m_runAsUser);
    ReplaceJobSecret(options->runAsPassword, page.m_runAsPassword);
    StoreExitActions(page, options->prePostFlags);
    for (const auto& [flag, value] : kPostConditions) options->prePostFlags.Set(flag, page.*value);
}

void CDTWnd::SetDTPrePostOptionsNW() {
    const tagKSQJDATATRANSFER* const job = GetScriptData();
    if (!job || !m_pages.prePostNetWare) return;
    ShowCommands(job->preCommand, job->postCommand, job->commandDelay, *m_pages.prePostNetWare);
}

void CDTWnd::RestoreDTPrePostOptionsNW() {
    if (!m_pages.prePostNetWare) return;
    ShowCommands(m_job.m_preCommand, m_job.m_postCommand, Header().commandDelay, *m_pages.prePostNetWare);
}

void CDTWnd::GetDTPrePostOptionsNW() {
    if (m_pages.prePostNetWare) StoreCommands(*m_pages.prePostNetWare, m_job);
}

void CDTWnd::SetDTPrePostOptionsUx() {
    const tagKSQJDATATRANSFER* const job = GetScriptData();
    if (!job || !m_pages.prePostUnix) return;
    CDTOptDlgPrePostUx& page = *m_pages.prePostUnix;
    for (char* const command : {job->preCommand, job->postCommand}) {
        if (command) CDTXFilterPack::ReplaceCharInString(command, '\\', '/');
    }
    ShowCommands(job->preCommand, job->postCommand, job->commandDelay, page);
    page.m_runAsUser = job->unixUser;
    ShowPassword(page.m_runAsPassword, job->unixPassword);
    if (!job->options) return;

    ShowUnixExitCode(*job, page);
    // A record that names its operator was stored from this page, and its flag tells whether the rule is on. Only in
    // one that names none does a command stand for the rule, or each reopening would switch it on.
    const bool hasCommand = !page.m_preCommand.IsEmpty() || !page.m_postCommand.IsEmpty();
    const bool ruleStored = job->options->exitCodeOperator != 0;
    ShowCheck(page.m_onExitCode,
              FlagsOf(*job).Any() || job->flags.Has(JobFlag::UnixExitCodeRules) || (hasCommand && !ruleStored),
              Checks::Add);
    ShowExitActions(FlagsOf(*job), page, Checks::Add);
}

void CDTWnd::RestoreDTPrePostOptionsUx() {
    if (!m_pages.prePostUnix) return;
    CDTOptDlgPrePostUx& page = *m_pages.prePostUnix;
    ShowCommands(m_job.m_preCommand, m_job.m_postCommand, Header().commandDelay, page);
    page.m_runAsUser = m_job.m_unixUser;
    AssignSecret(page.m_runAsPassword, m_job.m_unixPassword);
    page.m_onExitCode = Header().flags.Has(JobFlag::UnixExitCodeRules);
    ShowExitActions(FlagsOf(Header()), page, Checks::Replace);

    if (const tagKSQJDATATRANSFER* const loaded = GetScriptData(); loaded && loaded->options) {
        ShowUnixExitCode(*loaded, page);
    } else if (const tagDTOPTIONEX* const options = Header().options; options && options->exitCodeOperator != 0) {
        ShowUnixExitCode(options->exitCodeText, static_cast<int>(options->exitCodeOperator) - 1, page);
    } else if (options) {
        ShowUnixExitCode(Header(), page);  // no rule has been stored yet
    }
}

void CDTWnd::GetDTPrePostOptionsUx() {
    if (!m_pages.prePostUnix) return;
    CDTOptDlgPrePostUx& page = *m_pages.prePostUnix;
    StoreCommands(page, m_job);
    m_job.m_unixUser = page.m_runAsUser;
    AssignSecret(m_job.m_unixPassword, page.m_runAsPassword);
    if (CDTOptDlgPrePostUx::TakesNumber(page.m_operator)) page.m_exitCodeText = std::to_string(page.m_exitCodeNumber);
    if (!page.m_exitCodeText.IsEmpty()) Header().exitCode = static_cast<WORD>(std::atoi(page.m_exitCodeText));
    Header().flags.Set(JobFlag::UnixExitCodeRules, page.m_onExitCode);

    tagDTOPTIONEX* const options = Header().options;
    if (!options) return;
    options->exitCodeOperator = page.m_operator + 1;
    ReplaceJobText(options->exitCodeText, page.m_exitCodeText);
    options->prePostFlags.Clear(NoPostIfFailed, NoPostIfIncomplete, NoPostIfComplete);
    StoreExitActions(page, options->prePostFlags);
}
