#pragma once

#include <string>
#include <vector>

#include "framework/App.h"

class MainFrame;

// The console program: it loads the site, opens the main window and then the job or the manager to start with.
class ConsoleApp : public CWinApp {
public:
    explicit ConsoleApp(std::vector<std::string> arguments = {});

    BOOL InitInstance() override;
    // Opens the empty main window on the site in force. Null when that fails.
    MainFrame* OpenMainWindow();

private:
    std::vector<std::string> m_arguments;
};
