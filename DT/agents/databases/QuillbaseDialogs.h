#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/platform/DateTimeControls.h"

// What a Quillbase backup takes. The three texts name the database and its account; the dialog shows none of them.
class DT_API COpenquillbaseBackup : public CAgentDialog {
public:
    COpenquillbaseBackup(CWnd* parent, LPCSTR database, LPCSTR user, LPCSTR password);

    int m_choice = -1;
    BOOL m_purgeJournals = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// What a Quillbase restore brings back. Its point in time always starts as now.
class DT_API COpenquillbaseRestore : public CAgentDialog {
public:
    explicit COpenquillbaseRestore(CWnd* parent = nullptr);

    BOOL m_checkpoint = FALSE;
    BOOL m_journals = FALSE;
    BOOL m_pointInTime = FALSE;
    CTime m_date;
    VHTimeOfDay m_timeOfDay{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnPointInTime();

    CVHDate m_dateControl;
    CVHTime m_timeControl;

    DECLARE_MESSAGE_MAP()
};

// The option word of one Quillbase object; its name says which options it has.
class DT_API CDTLocDBAOptDlgQuillbase : public CAgentDialog {
public:
    explicit CDTLocDBAOptDlgQuillbase(CWnd* parent = nullptr, LPCSTR objectName = "", int word = 0);

    DWORD m_optionWord;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnJournaling(UINT clickedId);
    void OnHelp();

    CString m_objectName;

    DECLARE_MESSAGE_MAP()
};
