#pragma once

#include "DT/common/DialogBase.h"
#include "framework/controls/ComboBox.h"

// The console-wide display and start-up settings. They are read when the page opens and written on OK.
class DT_API CDTOptDlgSetting : public CDTPage {
    DECLARE_DYNCREATE(CDTOptDlgSetting)

public:
    CDTOptDlgSetting();

    int m_animation = 1;
    int m_autoStartEngines = 0;
    int m_deviceRefreshSeconds = 5;
    int m_queueRefreshSeconds = 5;
    int m_showCdRom = 0;
    int m_showRemovable = 0;
    int m_showFiles = 0;
    int m_autoStartManager = 0;
    int m_showRegistry = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int SheetMode() const;
    void GetValueFromRegistry();
    void SetValueToRegistry();
    void StoreAutoStartManager();
    void InitAutoStartManagerComboBox();
    void OnClickAutoStartManager();
    void OnChange();
    void OnChangeOf(UINT id);

    CComboBox m_managers;

    DECLARE_MESSAGE_MAP()
};
