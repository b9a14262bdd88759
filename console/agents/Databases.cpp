#include <span>

#include "DT/agents/databases/ExchangeDialogs.h"
#include "DT/agents/databases/InformixDialogs.h"
#include "DT/agents/databases/LogonDialogs.h"
#include "DT/agents/databases/OptionWordDialogs.h"
#include "DT/agents/databases/QuillbaseDialogs.h"
#include "DT/agents/databases/RemoteObjectDialog.h"
#include "DT/agents/dbaexsis/BackupOptionsDialog.h"
#include "DT/agents/dbaexsis/BrowseFilterDialog.h"
#include "DT/agents/dbaexsis/RestoreDialog.h"
#include "DT/platform/PackedFilter.h"
#include "console/agents/ItemDialogs.h"
#include "console/agents/StoredOptions.h"

namespace {

using Request = const TreeDialogRequest&;

constexpr char kMethod[] = "method";
constexpr char kUser[] = "user";
constexpr char kPassword[] = "password";
constexpr DWORD kDatabaseOnly = 0x1;
// The method that a database's options hold while it takes the method of the job; the tree library hands the dialogs
// this number, and the job keeps it.
constexpr int kJobsMethod = 0x10000000;

// For the dialogs that take the item's option word and give it back.
bool EditWord(auto&& dialog, Request request) {
    if (dialog.DoModal() != IDOK) return false;
    request.options.flags.bits = dialog.m_optionWord;
    return true;
}

int WordOf(Request request) {
    return static_cast<int>(request.options.flags.bits);
}

int MethodOf(Request request) {
    return static_cast<int>(request.options.Number(kMethod, kJobsMethod));
}

bool StoreMethod(const auto& dialog, Request request) {
    request.options.SetNumber(kMethod, dialog.m_useGlobal ? kJobsMethod : dialog.m_method);
    return true;
}

bool EditLogOptions(Request request, BOOL logAllowed) {
    const int word = request.options.flags.Any() ? WordOf(request) : kDatabaseOnly;
    return EditWord(CDTLocDBAOptDlg(&request.tree, word, logAllowed, FALSE), request);
}

bool EditExchangeDatabase(Request request) {
    CDTLocDBAOpt2Dlg dialog(&request.tree, MethodOf(request), FALSE);
    return EditFields(dialog, request.options, {{"verify", &dialog.m_verify}}) && StoreMethod(dialog, request);
}

bool EditBrickLevel(Request request) {
    CExchBrLevelOptions dialog(&request.tree, CExchBrLevelOptions::kFull, CTime::GetCurrentTime());
    dialog.m_showProfile = request.item.m_type == ItemType::BrickAgent;
    return EditFields(dialog, request.options,
                      {{kMethod, &dialog.m_method}, {"date", &dialog.m_date}, {"profile", &dialog.m_profile}});
}

bool EditDocumentLevel(Request request) {
    using Dialog = DBAEXSIS::CBackupOptionsDlg;
    constexpr char kTimeRule[] = "timeRule";
    Dialog dialog(&request.tree, MethodOf(request), CTime::GetCurrentTime(),
                  request.options.Number(kTimeRule, Dialog::kOlderThanDate), 0, FALSE);
    return EditFields(dialog, request.options,
                      {{kTimeRule, &dialog.m_resultCode},
                       {"date", &dialog.m_date},
                       {"days", &dialog.m_dayCount},
                       {"purge", &dialog.m_purge}}) &&
           StoreMethod(dialog, request);
}

bool EditNotes(Request request) {
    CDTLocDBAOptNotesDlg dialog(&request.tree, 0);
    return EditFields(dialog, request.options, {{kMethod, &dialog.m_value}});
}

bool EditRemoteObject(Request request) {
    CDTRemoteDBAOBJDlg dialog(&request.tree);
    dialog.SetChildVal(request.options.flags.bits);
    return dialog.DoModal() == IDOK && dialog.GetChildVal(request.options.flags.bits);
}

// A Unix database agent keeps its account in its location record, where the job's security dialog finds it too.
bool EditWithAccount(CDatabaseLogonDlg& dialog, Request request, StoredFields fields) {
    CXLocData& location = request.item.EnsureLocData();
    dialog.m_user = location.m_user;
    dialog.m_password = location.m_password;
    if (!EditFields(dialog, request.options, fields)) return false;
    location.m_user = dialog.m_user;
    location.m_password = dialog.m_password;
    return true;
}

bool EditOracleBackup(Request request) {
    COracleBackup dialog(&request.tree, request.item.m_name.Mid(request.item.m_name.Find('@') + 1), "", "", "");
    return EditWithAccount(dialog, request,
                           {{"instance", &dialog.m_instance},
                            {kMethod, &dialog.m_choice},
                            {"purgeLogs", &dialog.m_purgeLogs},
                            {"verify", &dialog.m_localMode},
                            {"compress", &dialog.m_localCompress},
                            {"encrypt", &dialog.m_localEncrypt},
                            {"sessionPassword", &dialog.m_sessionPassword}});
}

bool EditSybaseBackup(Request request) {
    CSybaseBackup dialog(&request.tree, "", "", "");
    return EditWithAccount(dialog, request,
                           {{"server", &dialog.m_server}, {kMethod, &dialog.m_choice}, {"check", &dialog.m_check}});
}

bool EditInformixBackup(Request request) {
    CInformixBackup dialog(&request.tree);
    dialog.m_level = 0;
    dialog.m_levelsEnabled = dialog.m_logsEnabled = TRUE;
    return EditFields(
        dialog, request.options,
        {{"level", &dialog.m_level}, {"backUpLogs", &dialog.m_backUpLogs}, {"salvageLogs", &dialog.m_salvageLogs}});
}

bool EditQuillbaseBackup(Request request) {
    COpenquillbaseBackup dialog(&request.tree, request.item.m_name, "", "");
    return EditFields(dialog, request.options,
                      {{kMethod, &dialog.m_choice}, {"purgeJournals", &dialog.m_purgeJournals}});
}

bool EditOracleRestore(Request request) {
    COracleRestore dialog(&request.tree, "", "", "", request.item.m_type == ItemType::CatalogDbObject);
    return EditFields(dialog, request.options,
                      {{kUser, &dialog.m_user},
                       {kPassword, &dialog.m_password},
                       {"controlFiles", &dialog.m_controlFiles},
                       {"recover", &dialog.m_recover},
                       {"overwriteLogs", &dialog.m_overwriteLogs},
                       {"open", &dialog.m_open}});
}

bool EditSybaseRestore(Request request) {
    CSybaseRestore dialog(&request.tree);
    return EditFields(dialog, request.options,
                      {{"server", &dialog.m_server}, {kUser, &dialog.m_user}, {kPassword, &dialog.m_password}});
}

bool EditInformixRestore(Request request) {
    CInformixRestore dialog(&request.tree);
    dialog.m_kind = 0;
    dialog.m_time = CTime::GetCurrentTime();
    return EditFields(dialog, request.options,
                      {{"kind", &dialog.m_kind},
                       {"upToLog", &dialog.m_upToLog},
                       {"logNumber", &dialog.m_logNumber},
                       {"pointInTime", &dialog.m_pointInTime},
                       {"time", &dialog.m_time}});
}

bool EditQuillbaseRestore(Request request) {
    COpenquillbaseRestore dialog(&request.tree);
    return EditFields(dialog, request.options,
                      {{"checkpoint", &dialog.m_checkpoint},
                       {"journals", &dialog.m_journals},
                       {"pointInTime", &dialog.m_pointInTime},
                       {"date", &dialog.m_date},
                       {"hour", &dialog.m_timeOfDay.hour},
                       {"minute", &dialog.m_timeOfDay.minute},
                       {"second", &dialog.m_timeOfDay.second}});
}

// The job takes the agent's flag word, and the rule with the password, from the catalog's record.
void StorePackaged(const DBAEXSIS::RestoreOptionsStruct& options, AgentData& stored) {
    DBAEXSIS::CRestoreLocalData data;
    data.SetMessageRecord(std::make_unique<_tagKSDB_MsgRec>());
    _tagKSDB_MsgRec* const record = data;
    options.Package(record);
    if (record->extension != nullptr) stored.flags.bits = record->extension->flags;

    CDTFilterList rules;
    for (const tagKSFILTER_DIR& rule : std::span(static_cast<tagKSFILTER_DIR*>(record->filters), record->filterCount)) {
        rules.Add(
            std::make_unique<CDTFilterData>(kFilterInclude, kFilterDirectoryPattern, rule.patterns, 0, 0, 0, 0, 0, 0));
    }
    StoreFilters(stored, rules);
}

bool EditDocumentRestore(Request request) {
    DBAEXSIS::RestoreOptionsStruct options;
    DBAEXSIS::CRestoreOptionsDlg dialog(&options, &request.tree);
    const bool accepted = EditFields(dialog, request.options,
                                     {{"createMailboxes", &options.createMailboxes},
                                      {"createUsers", &options.createUsers},
                                      {kPassword, &options.password},
                                      {"keepRights", &options.keepRights},
                                      {"restoreMode", &options.restoreMode}});
    if (accepted) StorePackaged(options, request.options);
    return accepted;
}

}  // namespace

bool EditDatabaseOptions(Request request) {
    using enum DatabaseProduct;
    CWnd* const parent = &request.tree;
    // A Unix agent is set up as a whole, a Windows agent object by object.
    const bool onUnix = request.item.m_type == ItemType::UnixDbAgent;
    switch (GetDatabaseProduct(&request.item)) {
        case SqlServer60: return EditLogOptions(request, TRUE);
        case SqlServer70: return EditSql70Options(request);
        case SqlServer2000: return EditSql2000Options(request);
        case Exchange:
        case ExchangeStore: return EditExchangeDatabase(request);
        case ExchangeBrickLevel: return EditBrickLevel(request);
        case ExchangeDocLevel: return EditDocumentLevel(request);
        case Oracle: return EditOracleBackup(request);
        case Sybase: return onUnix ? EditSybaseBackup(request) : EditLogOptions(request, TRUE);
        case Informix:
            return onUnix ? EditInformixBackup(request)
                          : EditWord(CDTLocDBAOptDlgInfx(parent, WordOf(request)), request);
        case Quillbase:
            return onUnix ? EditQuillbaseBackup(request)
                          : EditWord(CDTLocDBAOptDlgQuillbase(parent, request.item.m_name, WordOf(request)), request);
        case Notes: return EditNotes(request);
        case Tandem: return EditWord(CTandemOptions(parent, WordOf(request)), request);
        case RemoteObject: return EditRemoteObject(request);
        case MySql:
        case None: return EditLogOptions(request, FALSE);
    }
    return false;
}

bool EditRestoreOptions(Request request) {
    switch (GetDatabaseProduct(&request.item)) {
        case DatabaseProduct::Oracle: return EditOracleRestore(request);
        case DatabaseProduct::Sybase: return EditSybaseRestore(request);
        case DatabaseProduct::Informix: return EditInformixRestore(request);
        case DatabaseProduct::Quillbase: return EditQuillbaseRestore(request);
        case DatabaseProduct::ExchangeDocLevel: return EditDocumentRestore(request);
        default: return false;
    }
}

bool EditExchangeServer(Request request) {
    CAskExchangeServer dialog(&request.tree);
    return EditFields(dialog, request.options, {{kExchangeServerValue, &dialog.m_serverName}});
}

bool EditBrowseFilter(Request request) {
    using Dialog = DBAEXSIS::CBrowseFilterDlg;
    const DWORD itemCount = request.command;  // the tree passes it in place of a command
    if (!Dialog::IsBrowsingFilterEnabled() || itemCount <= Dialog::GetDisplayCount()) return false;
    Dialog dialog(&request.tree, itemCount);
    if (dialog.DoModal() != IDOK) return false;
    request.options.SetText(kBrowseFilterValue, dialog.GetFilter());
    return true;
}
