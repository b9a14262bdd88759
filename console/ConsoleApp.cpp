#include "console/ConsoleApp.h"

#include "DT/platform/Tools.h"
#include "console/AgentDialogs.h"
#include "console/CommandLine.h"
#include "console/ConsoleIds.h"
#include "console/MainFrame.h"
#include "host/Host.h"
#include "host/site/Site.h"

ConsoleApp::ConsoleApp(std::vector<std::string> arguments) : CWinApp("Quenmoor"), m_arguments(std::move(arguments)) {
    // The profile lies below the product's key, which is given with its leading "SOFTWARE\".
    SetRegistryKey(std::strchr(VHToolGetProductRegRoot(), '\\') + 1);
    InstallAgentDialogs();
}

BOOL ConsoleApp::InitInstance() {
    const std::optional<CommandLine> commandLine = CommandLine::Parse(m_arguments);
    try {
        InitializeHost();
        if (!commandLine) {
            AfxMessageBox(IDS_CONSOLE_USAGE, MB_ICONINFORMATION);
            return FALSE;
        }
        if (!commandLine->siteFile.empty()) host::Site::Load(CString(commandLine->siteFile).ToWide());
        host::Site::Current();  // a damaged site is refused before any window depends on it
    } catch (const std::runtime_error& error) {
        AfxMessageBox(error.what(), MB_ICONSTOP);
        return FALSE;
    }

    MainFrame* const frame = OpenMainWindow();
    if (!frame) return FALSE;
    if (commandLine->jobFile.empty()) {
        frame->AutoStart();
    } else {
        frame->OpenJobFile(commandLine->jobFile);
    }
    // Shown once its first window is in it, so that the empty frame and its menu bar are not drawn in between; a
    // message on the way shows it sooner.
    frame->Reveal();
    return TRUE;
}

MainFrame* ConsoleApp::OpenMainWindow() {
    auto* const frame = new MainFrame;  // it deletes itself with its window
    if (!frame->LoadFrame(IDR_CONSOLE)) return nullptr;
    m_pMainWnd = frame;
    return frame;
}
