#pragma once

#include "DT/options/preferences/SettingsPage.h"
#include "framework/PropertySheet.h"

// The console's preferences. The settings page always comes first; the console adds the others.
class DT_API CDTPreferenceSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CDTPreferenceSheet)

public:
    static constexpr int kModeFull = 1;         // every setting can be changed
    static constexpr int kModeDisplayOnly = 2;  // the settings of the local machine are left as they are

    CDTPreferenceSheet(UINT captionId, int mode, CWnd* parent = nullptr, UINT selectPage = 0);
    CDTPreferenceSheet(const char* caption, int mode, CWnd* parent = nullptr, UINT selectPage = 0);

    int GetMode() const { return m_mode; }

private:
    void OnHelpNotify(NMHDR* header, LRESULT* result);

    CDTOptDlgSetting m_settingsPage;
    int m_mode;

    DECLARE_MESSAGE_MAP()
};
