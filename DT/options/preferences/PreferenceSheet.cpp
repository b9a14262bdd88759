/*
 * Builds the preferences sheet around its settings page and opens the help topic that fits the
 * active page.
 */
#include "DT/options/preferences/PreferenceSheet.h"

#include "framework/Resources.h"

namespace {

constexpr UINT kSettingsTopic = 270;
constexpr UINT kOtherPagesTopic = 293;

}  // namespace

IMPLEMENT_DYNAMIC(CDTPreferenceSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CDTPreferenceSheet, CPropertySheet)
    ON_NOTIFY_REFLECT(PSN_HELP, &CDTPreferenceSheet::OnHelpNotify)
END_MESSAGE_MAP()

CDTPreferenceSheet::CDTPreferenceSheet(UINT captionId, int mode, CWnd* parent, UINT selectPage)
    : CDTPreferenceSheet(LoadText(captionId), mode, parent, selectPage) {}

CDTPreferenceSheet::CDTPreferenceSheet(const char* caption, int mode, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage), m_mode(mode) {
    m_psh.dwFlags |= PSH_HASHELP;
    // Added in the constructor so that it takes index 0 before another page can be added;
    // OnHelpNotify relies on that index to pick the topic.
    AddPage(&m_settingsPage);
}

void CDTPreferenceSheet::OnHelpNotify(NMHDR* /*header*/, LRESULT* /*result*/) {
    ShowHelpTopic(*this, GetActiveIndex() == 0 ? kSettingsTopic : kOtherPagesTopic);
}
