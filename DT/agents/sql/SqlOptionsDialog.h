#pragma once

#include <vector>

#include "DT/agents/AgentDialog.h"
#include "DT/agents/sql/SqlOptionWord.h"
#include "DT/platform/SqlFileList.h"

// What the two SQL Server option dialogs share: the backup method, the log and check options, and the file selection.
// Server version 8 has a template with more controls than that of the older servers.
class DT_API CDTSqlOptionsDlg : public CAgentDialog {
public:
    static constexpr int kVersion8 = 8;

    CString m_databaseName;
    DWORD m_optionWord = 0;
    CString m_selectionText;
    CString m_undoFile = R"(C:\MSSQL\BACKUP\UNDO.DAT)";

protected:
    // Where the two dialogs differ.
    struct Variant {
        DWORD helpContext;
        TOOL_TIP_IDS ownTip;
        bool modelHasNoFiles;       // the "model" database cannot be backed up by files
        bool guardsAfterCheck;      // a database that is left unrecovered cannot be checked afterwards
        bool switchesBrowseButton;  // along with the undo file's edit
        bool keepsDatabaseOptions;  // the option text and the truncate flag outlast a method other than files
        bool alwaysListsSelection;  // the selection text is built for every method
    };

    CDTSqlOptionsDlg(UINT templateId, CWnd* parent, tagSQLFILELIST* files, int version, const Variant& variant);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool IsVersion8() const { return m_version == kVersion8; }
    // A files method needs a selection.
    void UpdateOkButton();

    SqlOptionWord m_options;

private:
    void OnDtDbaoptEntire() { OnDtDbaoptDif(); }
    void OnDtDbaoptDif();
    void OnDtDbaoptTran();
    void OnDtDbaoptFiles();
    void OnDtDbaoptFilesDif() { OnDtDbaoptFiles(); }
    void OnDtDbaoptButton();
    void OnRemoveInactive();
    void OnTruncate();
    void OnNoRecovery();
    void OnStandBy() { EnableUndo(true); }
    void OnChangeUndo();
    void OnBefore();
    void OnAfter();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);
    void OnContextMenu(CWnd* window, CPoint point);

    bool IsOffered(SqlMethod method) const;
    void ShowOldMethod();
    void ShowVersion8Method();
    void DisableMethodsNotOffered();
    void EnableLog();
    void DisableLog();
    void DisableStandBy();
    void EnableUndo(bool enable);
    void EnableFileButton();
    void DisableFileButton();
    void DisableOldLogOption();
    void EnableAfterCheck();

    SqlMethod CheckedMethod() const;
    bool MakeStandbyText(CString& optionText);
    bool ListsSelection(SqlMethod method) const;
    bool SelectFiles(SqlMethod method);

    const Variant& m_variant;
    tagSQLFILELIST* m_files;
    int m_version;
    CString m_optionText;
    CString m_helpFile;
    CString m_initialSelectionText;
    std::vector<BOOL> m_initialFlags;

    DECLARE_MESSAGE_MAP()
};
