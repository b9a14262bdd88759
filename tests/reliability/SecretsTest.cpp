// A password that the operator types is in no file, setting or log, and is shown nowhere.
#include <algorithm>

#include "DT/options/job/PrePostIds.h"
#include "host/Host.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/JobFixture.h"

namespace {

constexpr std::string_view kMarker = "Zq7marker";

bool HoldsMarker(std::string bytes) {
    std::erase(bytes, '\0');  // which makes UTF-16 read as ANSI
    return bytes.find(kMarker) != std::string::npos;
}

// All names and data at and below a registry key.
std::string Contents(HKEY parent, const char* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyEx(parent, name, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    std::string all;
    char child[MAX_PATH];
    std::vector<BYTE> data(0x10000);
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = sizeof child;
        DWORD dataSize = data.size();
        if (::RegEnumValue(key, index, child, &nameSize, nullptr, nullptr, data.data(), &dataSize) != 0) break;
        all.append(child).append(data.begin(), data.begin() + dataSize);
    }
    for (DWORD index = 0; ::RegEnumKey(key, index, child, sizeof child) == 0; ++index) all += Contents(key, child);
    ::RegCloseKey(key);
    return all;
}

void ExpectMarkerHidden(ui::Window dialog) {
    for (const ui::Window control : dialog.Descendants()) {
        std::string shown = control.Text();
        const HWND handle = control.Handle();
        if (control.ClassName() == WC_EDIT && (::GetWindowLong(handle, GWL_STYLE) & ES_PASSWORD) != 0) continue;
        const int columns = control.ClassName() == WC_LISTVIEW ? Header_GetItemCount(ListView_GetHeader(handle)) : 0;
        for (int column = 0; column < columns; ++column) {
            for (const std::string& cell : control.Column(column)) shown += cell;
        }
        EXPECT_FALSE(HoldsMarker(shown)) << "control " << ::GetDlgCtrlID(handle) << " of " << dialog.Text();
    }
}

using Secrets = JobFixture;

TEST_F(Secrets, StayOutOfFilesSettingsLogAndSummary) {
    host::SetDebugLog(true);
    CDTWnd& job = ReadyBackup();
    Item(*job.SourceDiskTree(), {"Windows Agents", "MAPLE"}).m_security->password = kMarker.data();
    ui::ExpectDialog(IDD_PREPOST_PAGE, [](ui::Window sheet) {
        sheet.Type(IDC_PREPOST_PRE_COMMAND, "stop.bat");
        sheet.Type(IDC_PREPOST_USER, "ops");
        sheet.Type(IDC_PREPOST_PASSWORD, kMarker);
        ExpectMarkerHidden(sheet);
        sheet.Click(IDOK);
    });
    Send(job, ID_JOB_OPTIONS);

    ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window dialog) {
        ExpectMarkerHidden(dialog);
        dialog.Click(IDOK);
    });
    ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
        ExpectMarkerHidden(dialog);
        ExpectFileDialog(sandbox::Folder() / "Job.kst");
        dialog.Click(IDC_SUBMIT_SAVE_TEMPLATE);
        ExpectFileDialog(sandbox::Folder() / "Job.ksx");
        dialog.Click(IDC_SUBMIT_SAVE);
        dialog.Click(IDOK);
    });
    Run(job);
    EXPECT_EQ(LastQueuedJob()->options->runAsPassword, kMarker);
    Close();

    int files = 0;
    for (const std::filesystem::path& folder : {sandbox::Folder(), host::DataFolder()}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator{folder}) {
            if (!entry.is_regular_file()) continue;
            ++files;
            EXPECT_FALSE(HoldsMarker(sandbox::ReadFile(entry.path()))) << entry.path();
        }
    }
    EXPECT_GE(files, 4);
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_FALSE(HoldsMarker(Contents(hive, std::getenv("QUENMOOR_REGISTRY"))));
    }
    sweep::Report("%d files and the settings searched", files);
}

}  // namespace
