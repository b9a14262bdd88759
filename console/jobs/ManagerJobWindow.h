#pragma once

#include <memory>
#include <vector>

#include "DT/jobwnd/JobWindow.h"
#include "DT/platform/JobStore.h"
#include "console/jobs/JobKind.h"

class OptionPageSet;

// Where the job of a window comes from. The default is a new job.
struct JobOrigin {
    LoadedJob job;
    LoadMode mode = LoadMode::Script;
    CString path;
    DWORD jobNumber = 0;
};

// The console's job window. Its JobKind tells it which explorers and option pages to have and how to package them.
class ManagerJobWindow : public CDTWnd {
public:
    ManagerJobWindow(const JobKind& kind, JobOrigin origin, int number);
    ~ManagerJobWindow() override;

    const JobKind& Kind() const { return m_kind; }

    void Startup() override;
    int CreateExplorer() override;
    void GetNeededServersForRunNow(DWORD& needed, DWORD& optional) override;
    BOOL XPackageJob() override;
    tagKSDTAPE* XPackageTapeDevice(DWORD* count) override;
    BOOL GetDistinguishByMediaNameOnlyFlag() override;
    void SetDTParallelStreamOptions(int on) override;

    // From the option pages into the job, and back.
    BOOL SaveOptDlgOptions() override;
    BOOL RestoreOptDlgOptions() override;

protected:
    LRESULT OnServerChanged(WPARAM server, LPARAM type);
    void OnOptions();
    void OnSourceOrder();
    DECLARE_MESSAGE_MAP()

private:
    bool AddExplorer(std::unique_ptr<CDTExplorer>& explorer, const ExplorerKind& kind, UINT titleId);
    void ShowLoadedJob();
    bool ShowLoadedSources(tagKSQJDATATRANSFER& job);
    void ShowLoadedDestination(tagKSQJDATATRANSFER& job);
    CDTExplorer* MediumExplorer() const;
    bool PackageMedium();
    void PackageNasDestination();
    std::vector<CString> SourceNasServers() const;
    CString DestinationNasServer() const;

    // ManagerJobWindowOptions.cpp
    void ChooseOptionPages();
    void LoadOptions();
    void GetAdvancedOptions();
    bool LoadedWithoutPool() const;

    const JobKind& m_kind;
    int m_number;
    std::unique_ptr<OptionPageSet> m_options;
    // A loaded job that never had the advanced page keeps its numbers until the sheet is accepted.
    bool m_keepAdvancedNumbers = false;
};
