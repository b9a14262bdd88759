#pragma once

#include "DT/options/job/OperationPages.h"
#include "framework/PropertySheet.h"

// The first page of a backup's or a copy's option sheet: the options that delete files.
class GeneralPage : public CPropertyPage, public DisasterRecoveryTarget {
public:
    GeneralPage();

    int m_deleteSources = 0;
    int m_mirror = 0;
    bool m_offersMirror = false;
    bool m_offersSecurity = false;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
};
