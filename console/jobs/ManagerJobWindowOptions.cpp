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
        m_keepAdvancedNumbers = Header().options && !OptionPageSet::HadAdvancedPage(*Header().options);
    }
    SaveOptDlgOptions();
}

// A job from a window that has no advanced page (a quick backup opens again in the full backup window) holds none of
// its numbers. Writing the page's defaults would change a job that nobody changed, so they wait for the sheet's OK.
void ManagerJobWindow::GetAdvancedOptions() {
    tagDTOPTIONEX* const options = Header().options;
    if (!m_keepAdvancedNumbers || !options) {
        GetDTWindows2000Options();
        return;
    }
    const tagDTOPTIONEX kept = *options;
    GetDTWindows2000Options();
    options->windows2000Count = kept.windows2000Count;
    options->windows2000Choice = kept.windows2000Choice;
    options->multiplexStreams = kept.multiplexStreams;
    options->multiplexChunkSize = kept.multiplexChunkSize;
    options->multiplexBufferSize = kept.multiplexBufferSize;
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
    GetAdvancedOptions();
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
        m_keepAdvancedNumbers = false;
        SaveOptDlgOptions();
    } else {
        RestoreOptDlgOptions();
    }
}

LRESULT ManagerJobWindow::OnServerChanged(WPARAM server, LPARAM type) {
    const ServerType before = m_serverType;
    OnServerChange(server, type);
    if (m_serverType == before) {
        ChooseOptionPages();
        RestoreOptDlgOptions();
        SaveOptDlgOptions();
        return 0;
    }
    // Another system reads the option bits otherwise (a Unix conflict rule would delete a copy's sources), so the
    // options start again on the new server's pages, as they are in a new window there.
    StartOptionsAgain();
    m_options = std::make_unique<OptionPageSet>(m_kind, this);
    m_keepAdvancedNumbers = false;
    ChooseOptionPages();
    SaveOptDlgOptions();
    return 0;
}
