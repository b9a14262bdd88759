#pragma once

// The backup options of one SQL Server database. The caller passes the template that fits the server's version, sets
// the public members, and reads them and the file list back after IDOK.

#include "DT/agents/sql/SqlOptionsDialog.h"

// For the older agent.
class DT_API CDTSql70Options : public CDTSqlOptionsDlg {
public:
    CDTSql70Options(UINT templateId, CWnd* parent, tagSQLFILELIST* files, int version);

private:
    static const Variant kVariant;
};

// For the current agent, which can use several streams and, on version 8, a hardware snapshot.
class DT_API CDTSql2001Options : public CDTSqlOptionsDlg {
public:
    enum SnapshotMode { kSnapshotNotOffered = -1, kThroughAgent, kHardwareSnapshot };
    enum SnapshotOption { kSynchronise, kSplit, kCopy };

    CDTSql2001Options(UINT templateId, CWnd* parent, tagSQLFILELIST* files, int version);

    CString m_databaseHost;  // empty for the backup server itself
    CString m_serverName;
    DWORD m_serverType = 0;
    int m_count = 1;
    // With kHardwareSnapshot the option word comes back as the bare method.
    int m_snapshotMode = kThroughAgent;
    int m_snapshotOption = kSynchronise;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    static const Variant kVariant;

    void OnDtDatabaseAgent();
    void OnDtHardwareSnapshot();
    void OnDtHSOptionSynch() { m_snapshotOption = kSynchronise; }
    void OnDtHSOptionSplit() { m_snapshotOption = kSplit; }
    void OnDtHSOptionCopy() { m_snapshotOption = kCopy; }

    // Shows the half of the dialog that belongs to that radio button.
    BOOL ShowOptions(UINT radioId);
    void ShowCount();

    DECLARE_MESSAGE_MAP()
};
