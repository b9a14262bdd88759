#pragma once

// Dialogs that edit one option word. After IDOK the word holds the dialog's own bits and no others.

#include "DT/agents/AgentDialog.h"

// A database, its transaction log, or both.
class DT_API CDTLocDBAOptDlg : public CAgentDialog {
public:
    CDTLocDBAOptDlg(CWnd* parent, int word, BOOL logAllowed, BOOL noTruncateLocked);

    DWORD m_optionWord;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnClickDB();
    void OnClickTran();
    void OnClickTrunYes();
    void OnClickTrunNo();
    void OnHelp();

    BOOL m_logAllowed;
    BOOL m_noTruncateLocked;

    DECLARE_MESSAGE_MAP()
};

// The backup method of the Notes agent, as the index of its radio button.
class DT_API CDTLocDBAOptNotesDlg : public CAgentDialog {
public:
    CDTLocDBAOptNotesDlg(CWnd* parent, int value);

    int m_value;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};

// How the Tandem agent reads its files. Its Help button has no topic.
class DT_API CTandemOptions : public CAgentDialog {
public:
    CTandemOptions(CWnd* parent, int word);

    DWORD m_optionWord;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnAccess();

    DECLARE_MESSAGE_MAP()
};
