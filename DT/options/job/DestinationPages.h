#pragma once

#include "DT/common/DialogBase.h"

// How a Windows or NetWare job treats the directories and files that it finds at its destination.
class DT_API CDTDestOpt : public CDTPage {
public:
    static constexpr int kKindRestore = 3;  // file versions are offered when the source has them
    static constexpr int kKindCopy = 4;     // file versions are shown disabled
    static constexpr int kModeWithoutVersions = 2;

    CDTDestOpt();

    int m_pageKind = 0;
    int m_pageMode = 0;
    int m_directoryChoice = 0;
    int m_conflictChoice = 0;
    int m_versionChoice = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

private:
    bool SourceHasVersions() const;
};

// The destination page of Unix jobs.
class DT_API CDTDestOptDlgUx : public CDTPage {
    DECLARE_DYNCREATE(CDTDestOptDlgUx)

public:
    CDTDestOptDlgUx();

    int m_directoryChoice = 0;  // 1: job flag 0x200000, 2: job flag 0x1
    int m_conflictChoice = 0;   // above 0: job flag 0x40000
    int m_keepOwner = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
