#include "DT/agents/access/AccessDialogs.h"
#include "DT/agents/credentials/PasswordPrompts.h"
#include "DT/agents/dbaexsis/FilterDialog.h"
#include "DT/agents/local/MethodsPage.h"
#include "DT/agents/local/TwoChoicesDialog.h"
#include "DT/agents/local/UnixOptionsDialog.h"
#include "DT/agents/local/VolumeOptionsDialog.h"
#include "DT/agents/local/WriterOptionsDialog.h"
#include "DT/common/SharedIds.h"
#include "DT/options/filters/FilterPage.h"
#include "DT/options/filters/FilterSheet.h"
#include "DT/options/job/NetWareDialogs.h"
#include "DT/options/job/PrePostPages.h"
#include "DT/platform/Console.h"
#include "DT/platform/DiskTreeWnd.h"
#include "console/ConsoleIds.h"
#include "console/agents/ItemDialogs.h"
#include "console/agents/StoredOptions.h"

namespace {

constexpr char kSessionPassword[] = "sessionPassword";

bool EditWindowsVolume(const TreeDialogRequest& request) {
    CDTLocalVolOpt dialog(&request.tree, CDTLocalVolOpt::kNoVerification, "");
    return EditFields(dialog, request.options,
                      {{"verify", &dialog.m_mode},
                       {kSessionPassword, &dialog.m_sessionPassword},
                       {"compress", &dialog.m_compress},
                       {"encrypt", &dialog.m_encrypt}});
}

bool EditUnixVolume(const TreeDialogRequest& request) {
    CDTUnixLocalOptions dialog(&request.tree);
    dialog.m_optionWord = request.options.flags.bits;
    if (dialog.DoModal() != IDOK) return false;
    request.options.flags.bits = dialog.m_optionWord | CDTUnixLocalOptions::kFirstChoiceBit << dialog.m_choice;
    return true;
}

bool EditNetWareVolume(const TreeDialogRequest& request) {
    CDTOptDlgVolumeNW dialog(&request.tree);
    return EditFields(dialog, request.options,
                      {{"decompress", &dialog.m_decompress},
                       {"skipMigrated", &dialog.m_skipMigrated},
                       {"skipEstimate", &dialog.m_skipEstimate},
                       {"crc", &dialog.m_crc},
                       {"crcChoice", &dialog.m_crcChoice},
                       {"verify", &dialog.m_verify},
                       {"verifyChoice", &dialog.m_verifyChoice},
                       {"verifyCount", &dialog.m_verifyCount},
                       {kSessionPassword, &dialog.m_password}});
}

bool EditNetWareServer(const TreeDialogRequest& request) {
    CDTOptDlgServerNW dialog(&request.tree);
    return EditFields(
        dialog, request.options,
        {{"preCommand", &dialog.m_preCommand}, {"postCommand", &dialog.m_postCommand}, {"delay", &dialog.m_delay}});
}

// The agents of the other systems take nothing but a session password.
bool EditSessionPassword(const TreeDialogRequest& request) {
    CSessionPassword dialog(&request.tree);
    dialog.m_password = dialog.m_confirmation = request.options.Text(kSessionPassword);
    while (dialog.DoModal() == IDOK) {
        if (dialog.m_password == dialog.m_confirmation) {
            request.options.SetText(kSessionPassword, dialog.m_password);
            return true;
        }
        AfxMessageBox(IDS_PASSWORDS_DIFFER, MB_ICONSTOP);
        dialog.m_password = dialog.m_confirmation = request.options.Text(kSessionPassword);
    }
    return false;
}

bool EditImageAgentVolume(const TreeDialogRequest& request) {
    CSelectM dialog(FormatText(IDS_CONSOLE_ASK_BACKUP_MODE, request.item.GetShownName()), TRUE, &request.tree);
    dialog.m_choice = request.options.flags.Has(AgentFlag::VolumeImageB);
    if (dialog.DoModal() != IDOK) return false;
    request.options.flags.Set(AgentFlag::VolumeImageB, dialog.m_secondChosen);
    return true;
}

bool EditDocumentFilter(const TreeDialogRequest& request) {
    // An item that has never been given a filter starts from the default one.
    constexpr char kHasFilter[] = "hasFilter";
    CDTFilterList rules;
    LoadFilters(request.options, rules);
    DBAEXSIS::CBackupFilter filter;
    filter.Load(request.options.Number(kHasFilter) ? &rules : nullptr);
    if (DBAEXSIS::CBackupFilterDlg(&filter, &request.tree).DoModal() != IDOK) return false;
    rules.RemoveAll();
    filter.BuildFilter(&rules);
    StoreFilters(request.options, rules);
    request.options.SetNumber(kHasFilter, TRUE);
    return true;
}

bool EditFileFilter(const TreeDialogRequest& request) {
    CDTFilterList rules;
    LoadFilters(request.options, rules);
    CDTFilterDlg filterPage(request.tree.FindAncestor<CKSMgrWnd>(), rules, ksGetMDIChildHostType(&request.tree));
    CDTMethodsDlg methodPage;
    CFilterPropertySheet sheet(IDS_FILTER_CAPTION, &request.tree);
    sheet.AddPage(&filterPage);
    // An agent picks the files itself, so it can also have a method of its own.
    const bool agent = CDiskTreeWnd::IsAgent(request.item.m_type);
    if (agent) sheet.AddPage(&methodPage);
    const StoredFields method = {{"method", &methodPage.m_method}};
    if (!EditFields(sheet, request.options, agent ? method : StoredFields{})) return false;
    StoreFilters(request.options, rules);
    return true;
}

}  // namespace

bool EditLocalOptions(const TreeDialogRequest& request) {
    if (CDiskTreeWnd::IsTypePartOfTreeItemAncestor(&request.item, ItemType::ImageAgent))
        return EditImageAgentVolume(request);
    switch (request.item.m_type) {
        case ItemType::UnixDbAgent: return EditDatabaseOptions(request);
        case ItemType::UnixVolume:
        case ItemType::MacOsxVolume: return EditUnixVolume(request);
        case ItemType::NetWareVolume:
        case ItemType::NetWareClusterVolume: return EditNetWareVolume(request);
        case ItemType::NetWareServer: return EditNetWareServer(request);
        case ItemType::NetWareAgent: return EditAgentOptions(request);
        case ItemType::MacVolume:
        case ItemType::MidrangeVolume:
        case ItemType::MainframeVolume: return EditSessionPassword(request);
        default: return EditWindowsVolume(request);
    }
}

bool EditFilter(const TreeDialogRequest& request) {
    const bool documents = GetDatabaseProduct(&request.item) == DatabaseProduct::ExchangeDocLevel;
    return documents ? EditDocumentFilter(request) : EditFileFilter(request);
}

bool EditAgentOptions(const TreeDialogRequest& request) {
    CDTAgentOption dialog(&request.tree);
    return EditFields(dialog, request.options,
                      {{"compress", &dialog.m_compression}, {"encrypt", &dialog.m_encryption}, {"key", &dialog.m_key}});
}

bool EditInternetAccess(const TreeDialogRequest& request) {
    CAccessTypeDlg dialog(&request.tree);
    dialog.m_access = 0;
    return EditFields(dialog, request.options, {{"access", &dialog.m_access}, {"proxy", &dialog.m_proxy}});
}

bool EditPrePostCommands(const TreeDialogRequest& request) {
    CDTOptPrepostExDlg dialog;
    const bool accepted = EditFields(dialog, request.options,
                                     {{"preCommand", &dialog.m_preCommand},
                                      {"postCommand", &dialog.m_postCommand},
                                      {"delay", &dialog.m_delay},
                                      {"runAsUser", &dialog.m_runAsUser},
                                      {"runAsPassword", &dialog.m_runAsPassword},
                                      {"onExitCode", &dialog.m_onExitCode},
                                      {"exitCode", &dialog.m_exitCode},
                                      {"skipDelay", &dialog.m_skipDelay},
                                      {"skipJob", &dialog.m_skipJob},
                                      {"skipPostCommand", &dialog.m_skipPostCommand},
                                      {"skipPostIfComplete", &dialog.m_skipPostIfComplete},
                                      {"skipPostIfFailed", &dialog.m_skipPostIfFailed},
                                      {"skipPostIfIncomplete", &dialog.m_skipPostIfIncomplete}});
    request.options.hasPrePost = !dialog.m_preCommand.IsEmpty() || !dialog.m_postCommand.IsEmpty();
    return accepted;
}

bool EditNdsOptions(const TreeDialogRequest& request) {
    CDTOptNDS dialog(&request.tree);
    return EditFields(dialog, request.options,
                      {{"backUpNds", &dialog.m_backUpNds},
                       {"ndsLogin", &dialog.m_loginName},
                       {"ndsPassword", &dialog.m_password},
                       {"ndsTree", &dialog.m_treeName},
                       {"ndsServer", &dialog.m_serverName}});
}

bool ShowOpenFileAgent(const TreeDialogRequest&) {
    AfxMessageBox(IDS_CONSOLE_NO_OPEN_FILE_AGENT, MB_ICONINFORMATION);
    return false;
}

bool EditRemoteProtocol(const TreeDialogRequest& request) {
    CAgentRemoteProtocol dialog(&request.tree);
    dialog.m_locked = ksGetMDIChildHostType(&request.tree) != ServerType::Windows;
    return EditFields(dialog, request.options, {{"remoteProtocol", &dialog.m_protocol}});
}

bool EditWriterOptions(const TreeDialogRequest& request) {
    using Dialog = CDTLocalWriterOpt;
    static constexpr struct {
        const char* name;
        int (Dialog::*get)() const;
        void (Dialog::*set)(int);
    } kValues[] = {
        {"useWriterOptions", &Dialog::GetUseWriterOptions, &Dialog::SetUseWriterOptions},
        {"transportable", &Dialog::GetUseVSSTransportables, &Dialog::SetUseVSSTransportable},
        {"leaveSnapshot", &Dialog::GetLeaveSnapshot, &Dialog::SetLeaveSnapshot},
        {"method", &Dialog::GetBackupMethod, &Dialog::SetBackupMethod},
        {"excludeIncluded", &Dialog::GetExcludedIncludedFiles, &Dialog::SetExcludedIncludedFiles},
        {"excludeExcluded", &Dialog::GetExcludedExcludedFiles, &Dialog::SetExcludedExcludedFiles},
        {"terminateOnError", &Dialog::GetTerminateIfError, &Dialog::SetTerminateIfError},
    };
    Dialog dialog(&request.tree);
    for (const auto& [name, get, set] : kValues) (dialog.*set)(request.options.Number(name, (dialog.*get)()));
    if (dialog.DoModal() != IDOK) return false;
    for (const auto& [name, get, set] : kValues) request.options.SetNumber(name, (dialog.*get)());
    return true;
}

bool EditDiskAccess(const TreeDialogRequest& request) {
    using Dialog = CDiskAccessDlg;
    Dialog dialog(&request.tree);
    dialog.m_availableMethods =
        Dialog::kFilesAvailable | Dialog::kImageAvailable | Dialog::kRawAvailable | Dialog::kSnapshotAvailable;
    return EditFields(dialog, request.options,
                      {{"diskAccess", &dialog.m_method}, {"snapshot", &dialog.m_snapshotOption}});
}
