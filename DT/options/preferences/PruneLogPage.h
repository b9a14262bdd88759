/*
 * Pairs the settings being edited with those last read or accepted, so that a plain comparison
 * shows whether something has changed.
 */
#pragma once

#include "DT/common/DialogBase.h"
#include "framework/controls/ComboBox.h"

// Whether, and by what rule, the server's activity log is pruned. Only the choice is stored here.
class DT_API CDTOptDlgPruneActivityLogSetting : public CDTPage {
    DECLARE_DYNCREATE(CDTOptDlgPruneActivityLogSetting)

public:
    CDTOptDlgPruneActivityLogSetting();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

private:
    // The values are also the positions of the radio buttons, counted from IDC_PRUNE_ALL, and they
    // are stored as they are, so their order must not change.
    enum Kind : int { kPruneAll, kPruneByAge };

    struct Settings {
        int enabled = 0;
        int kind = kPruneByAge;
        // An index into kUnits, where 1 is months; the default rule is therefore one month.
        int unit = 1;
        int number = 1;

        bool operator==(const Settings&) const = default;
    };

    void GetValueFromRegistry();
    void SetValueToRegistry();
    void OnEnableChkBtn();
    void OnEnableRadioBtn();
    void OnCboChange();
    void OnChange();

    Settings m_settings;
    Settings m_stored;
    CComboBox m_units;

    DECLARE_MESSAGE_MAP()
};
