/*
 * Names a medium either in the TRV view, where the group is fixed and its edit closed, or in the
 * ordinary view, where both names are free. A second pair of fields keeps names for the view that
 * is not shown, and a click on the check box exchanges them.
 */
#include "DT/explorer/panels/TrvPanel.h"

#include <utility>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/PanelIds.h"

namespace {

constexpr const char* kTrvGroup = "TRVgroup";

}  // namespace

BEGIN_MESSAGE_MAP(CDTExpTBarTRV, MediaPanel)
    ON_BN_CLICKED(IDC_TRV_PANEL_VIEW, &CDTExpTBarTRV::OnTrvViewClicked)
    ON_EN_UPDATE(IDC_MEDIA_PANEL_MEDIA, &CDTExpTBarTRV::OnMediaTyped)
END_MESSAGE_MAP()

CDTExpTBarTRV::CDTExpTBarTRV(CDTExplorer& explorer) : MediaPanel(IDD_PANEL_TRV, explorer) {
    m_group = kTrvGroup;
}

void CDTExpTBarTRV::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_MEDIA_PANEL_MEDIA, m_mediaEdit);
    DDX_Control(dx, IDC_MEDIA_PANEL_GROUP, m_groupEdit);
    // Before the text is set, or the edit would turn the TRV group's name to upper case.
    if (!dx->m_bSaveAndValidate) AdaptGroupEdit();
    DDX_Text(dx, IDC_MEDIA_PANEL_GROUP, m_group);
    DDX_Text(dx, IDC_MEDIA_PANEL_MEDIA, m_mediaName);
    DDX_Check(dx, IDC_TRV_PANEL_VIEW, m_trvView);
}

BOOL CDTExpTBarTRV::OnInitDialog() {
    MediaPanel::OnInitDialog();
    LimitNameEdits(AnyGroup::Allowed);
    return TRUE;
}

void CDTExpTBarTRV::AdaptGroupEdit() {
    // ModifyStyle takes the styles to remove, then those to add.
    m_groupEdit.ModifyStyle(m_trvView ? ES_UPPERCASE : 0, m_trvView ? 0 : ES_UPPERCASE);
    m_groupEdit.EnableWindow(!m_trvView);
}

bool CDTExpTBarTRV::IsTrvViewChecked() const {
    return IsChecked(IDC_TRV_PANEL_VIEW);
}

void CDTExpTBarTRV::OnTrvViewClicked() {
    // Brings in the new state of the box together with the names of the view being left.
    ReadControls();
    m_explorer.ChangeTRVView(m_trvView);

    // With A shown and B saved, a click shows B and saves A, and the next click reverses it.
    std::swap(m_mediaName, m_savedMediaName);
    // Saved just on entering the TRV view; on leaving, m_group holds the fixed name.
    if (m_trvView) m_savedGroup = m_group;
    m_group = m_trvView ? CString(kTrvGroup) : m_savedGroup;
    WriteControls();
}

void CDTExpTBarTRV::TakeNames(const MediaChoice& choice) {
    // Both views get the name, so a click does not change it; an empty one leaves both as they
    // were.
    if (!choice.mediaName.IsEmpty()) m_mediaName = m_savedMediaName = choice.mediaName;
    m_savedGroup = choice.group;
    // In the TRV view the new group waits in m_savedGroup until the view is left.
    if (!m_trvView) m_group = choice.group;
    WriteControls();
}

void CDTExpTBarTRV::TakeSelection(const MediaChoice& choice) {
    TakeNames(choice);
    IdentifyMedium(0, 0);
}

void CDTExpTBarTRV::TakeLoadedJob(const LoadedMedia& media) {
    // A job of another group leaves the TRV view before TakeNames runs, which would otherwise not
    // show its group.
    if (media.group != m_group) {
        m_trvView = FALSE;
        m_explorer.ChangeTRVView(FALSE);
    }
    TakeNames(media);
    TakeLoadedIdentity(media.randomId, media.sequence);
}
