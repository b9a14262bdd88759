// The job window's option sheet. The job always holds what the pages held when the sheet was last accepted.

#include "DT/options/OptionSheet.h"
#include "console/ConsoleIds.h"
#include "console/jobs/ManagerJobWindow.h"
#include "console/options/OptionPageSet.h"

void ManagerJobWindow::ChooseOptionPages() {
    m_pages = m_options->Choose(m_serverType, UsesNetWareAlertPage());
}

void ManagerJobWindow::LoadOptions() {
    ChooseOptionPages();
    if (IsLoadScript()) {
        SetDTRetryOptions();
        SetDTPrePostOptions();
        SetDTPrePostOptionsNW();
        SetDTPrePostOptionsUx();
        SetDTVirusOptionsNW();
        SetDTLogOptions();
        SetDTLogUnixOpt();
        SetDTAlertOptions();
        SetUTOperOptions();
        SetUTOperOptions2();
        SetDTWindows2000Options();
        SetDTVolumeShadowOptions();
        m_options->Load(Header());
    }
    SaveOptDlgOptions();
}

BOOL ManagerJobWindow::SaveOptDlgOptions() {
    GetDTRetryOptions();
    GetDTPrePostOptions();
    GetDTPrePostOptionsNW();
    GetDTPrePostOptionsUx();
    GetDTVirusOptionsNW();
    GetDTLogOptions();
    GetDTLogUnixOpt();
    GetDTAlertOptions();
    GetUTOperOptions();
    GetUTOperOptions2();
    GetDTWindows2000Options();
    GetDTVolumeShadowOptions();
    m_options->Store(Header());
    return TRUE;
}

BOOL ManagerJobWindow::RestoreOptDlgOptions() {
    RestoreDTRetryOptions();
    RestoreDTPrePostOptions();
    RestoreDTPrePostOptionsNW();
    RestoreDTPrePostOptionsUx();
    RestoreDTVirusOptionsNW();
    RestoreDTLogOptions();
    RestoreDTLogUnixOpt();
    RestoreDTAlertOptions();
    RestoreUTOperOptions();
    RestoreUTOperOptions2();
    RestoreDTWindows2000Options();
    SetDTVolumeShadowOptions();
    m_options->Load(Header());
    return TRUE;
}

// A page takes its controls' values when the user leaves it, so Cancel has to put the job's back.
void ManagerJobWindow::OnOptions() {
    m_options->SetMultiplexing(IsDTMultiplexingOptionSet());
    COptPropertySheet sheet(IDS_TITLE_OPTIONS, this);
    for (CPropertyPage* const page : m_options->Pages()) sheet.AddPage(page);
    if (sheet.DoModal() == IDOK) {
        SaveOptDlgOptions();
    } else {
        RestoreOptDlgOptions();
    }
}

LRESULT ManagerJobWindow::OnServerChanged(WPARAM server, LPARAM type) {
    const ServerType before = m_serverType;
    OnServerChange(server, type);
    if (m_serverType != before) {
        // Another type of server reads these bits otherwise: a Unix conflict rule would delete a copy's sources.
        using enum JobFlag;
        Header().flags.Clear(UnixOperation1, UnixOperation2, UnixExitCodeRules, NetWareAlertLog, DeleteAfterBackup,
                             DeleteAfterCopy, MirrorDestination);
    }
    ChooseOptionPages();
    RestoreOptDlgOptions();
    SaveOptDlgOptions();
    return 0;
}
