#pragma once

#include <optional>
#include <vector>

#include "DT/common/DialogBase.h"
#include "DT/options/alerts/AlertBuffer.h"
#include "DT/platform/ColList.h"
#include "framework/controls/ComboBox.h"

class CAlertConfigDlg;

// Which job events raise alerts, and through which of the console's named alert configurations.
class DT_API CKSAlertDlg : public CDTPage {
public:
    CKSAlertDlg();

    // Keeps a copy of the buffer, whose first 32-bit word is its size. Null, or a size of 0, leaves none.
    void SetAlertStruct(const char* buffer);
    // Null before the first build. The page owns it and replaces it on OK: a job keeps a copy, never this pointer.
    char* GetAlertStruct();

    // Builds the buffer from what the page shows, and stores the configurations. A closed page keeps its buffer.
    virtual BOOL ApplyNow();

    int m_alertPerStream = 1;  // option flag 0x2000000

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int OnCreate(CREATESTRUCT* create);
    void OnDestroy();
    void CleanLists();
    void DestroyColList();
    void PlaceRowList();
    void OfferStreamAlerts();

    void ReadConfigsFromRegistry();
    bool AdoptConfigs(std::vector<AlertConfig> scrambled);
    void FillConfigCombo(const CString& selected);
    void PrepareBuffer();
    void SplitBuffer();

    AlertEvent EventOfRow(int row) const;
    void AddRow(const AlertEvent& event);
    std::optional<AlertEvent> GetDataForList(bool adding);
    CString SelectedConfigName() const;
    bool CodesAreChosen() const;
    void SynchronizeSelections();
    void FollowConfigChanges(const CAlertConfigDlg& dialog);
    void ShowHint(UINT textId);

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnConfig();
    void OnSelchangeEvent();
    void OnSetFocusEvent();
    void OnSetFocusConfigs();
    void OnSetFocusEdit();
    void OnSetFocusColList();
    void OnSetFocusAttach();

    CComboBox m_eventCombo;
    CComboBox m_configCombo;  // "no configuration", then m_configs
    CColList m_rows;
    std::vector<AlertConfig> m_configs;  // with plain data
    std::vector<char> m_buffer;
    bool m_open = false;  // the rows and the configurations are loaded

    DECLARE_MESSAGE_MAP()
};
