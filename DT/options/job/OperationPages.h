#pragma once

#include "DT/common/DialogBase.h"

// The operation page of Windows jobs.
class DT_API CDTOptDlgOper : public CDTPage {
public:
    static constexpr int kLayoutWithoutJobOnly = 2;
    static constexpr int kCallerWithRegistry = 2;

    CDTOptDlgOper();

    int m_ejectChoice = 0;
    int m_skipEstimate = 0;
    int m_recordChoice = 0;  // how much the catalog records
    int m_catalogMethod = 0;
    int m_storeCrc = 0;
    int m_backUpCatalog = 1;
    int m_keepArchiveBit = 0;
    int m_includeRegistry = 0;
    int m_registryShown = 0;
    int m_layoutKind = 1;
    int m_callerKind = 1;
    CWnd* m_serverWindow = nullptr;  // its server is asked whether it can back up its catalog

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void OnBackupDatabase();

    DECLARE_MESSAGE_MAP()
};

// The first page of a NetWare option sheet implements this to follow the disaster-recovery switch.
class DisasterRecoveryTarget {
public:
    // Disaster recovery needs this check box of the first page checked, and rules out the other control.
    static constexpr int kRequiredCheckId = 4025;
    static constexpr int kExcludedControlId = 4024;

    int m_requiredCheck = 0;  // the page binds it to kRequiredCheckId
    int m_disasterRecovery = 0;

protected:
    ~DisasterRecoveryTarget() = default;
};

// The operation page of NetWare jobs.
class DT_API CDTOptDlgOperNW : public CDTPage {
    DECLARE_DYNCREATE(CDTOptDlgOperNW)

public:
    CDTOptDlgOperNW();

    int m_disasterRecovery = 0;
    int m_storeCrc = 0;
    int m_backUpCatalog = 1;
    int m_ejectMedia = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnDisasterRecovery();

    DECLARE_MESSAGE_MAP()
};

// The operation page of Unix jobs.
class DT_API CDTOptDlgOperUx : public CDTPage {
    DECLARE_DYNCREATE(CDTOptDlgOperUx)

public:
    CDTOptDlgOperUx();

    void SetTRV(int value) { m_trv = value; }

    int m_firstSwitch = 0;   // job flag 0x1
    int m_secondSwitch = 0;  // job flag 0x40000
    int m_skipEstimate = 0;
    int m_recordChoice = 0;
    int m_followLinks = 0;
    int m_crossMounts = 0;
    int m_keepAccessTime = 0;
    int m_trv = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
