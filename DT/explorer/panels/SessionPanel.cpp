/*
 * Holds the medium's names, a session and a stream for a job, and keeps fields and controls in
 * step through DoDataExchange. A selection in the explorer replaces the names but not the session,
 * while a loaded job brings its own session. Each then sets the medium's identity and the edited
 * flags, after the controls are written.
 */
#include "DT/explorer/panels/SessionPanel.h"

#include <algorithm>

#include "DT/explorer/ServerText.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/panels/SpinRange.h"
#include "DT/platform/Messages.h"

BEGIN_MESSAGE_MAP(CDTExpTBarSess, MediaPanel)
    ON_BN_CLICKED(IDC_SESSION_PANEL_NO_STREAM, &CDTExpTBarSess::OnAnyStreamClicked)
    ON_EN_UPDATE(IDC_SESSION_PANEL_GROUP, &CDTExpTBarSess::OnGroupTyped)
    ON_EN_UPDATE(IDC_SESSION_PANEL_MEDIA, &CDTExpTBarSess::OnMediaTyped)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDTExpTBarSess::OnServerChange)
END_MESSAGE_MAP()

CDTExpTBarSess::CDTExpTBarSess(CDTExplorer& explorer) : MediaPanel(IDD_PANEL_SESSION, explorer) {}

void CDTExpTBarSess::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SESSION_PANEL_MEDIA, m_mediaEdit);
    DDX_Control(dx, IDC_SESSION_PANEL_GROUP, m_groupEdit);
    DDX_Control(dx, IDC_SESSION_PANEL_SESSION_SPIN, m_sessionSpin);
    DDX_Control(dx, IDC_SESSION_PANEL_STREAM_SPIN, m_streamSpin);
    DDX_Text(dx, IDC_SESSION_PANEL_GROUP, m_group);
    DDX_Text(dx, IDC_SESSION_PANEL_MEDIA, m_mediaName);
    DDX_Check(dx, IDC_SESSION_PANEL_USE_SEQUENCE, m_useSequence);
    if (dx->m_bSaveAndValidate) {
        m_session = m_sessionSpin.GetPos();
        // The check box overrides the spin: with it checked, a spin at 5 still gives stream 0.
        m_stream = IsChecked(IDC_SESSION_PANEL_NO_STREAM) ? 0 : m_streamSpin.GetPos();
    } else {
        m_sessionSpin.SetPos(m_session);
        // The spin cannot show 0, so any stream appears as 1. The check box is not written here,
        // and it alone tells stream 0 from stream 1 on the next read.
        m_streamSpin.SetPos(std::max(m_stream, 1));
    }
}

BOOL CDTExpTBarSess::OnInitDialog() {
    MediaPanel::OnInitDialog();
    LimitNameEdits(AnyGroup::Refused);
    // The ranges come before WriteControls, as an up-down control keeps its position within its
    // range.
    SetCountingRange(m_sessionSpin, kMaxSession);
    SetCountingRange(m_streamSpin, kMaxStream);
    SetChecked(IDC_SESSION_PANEL_NO_STREAM, true);
    ShowDlgItems({IDC_SESSION_PANEL_USE_SEQUENCE}, HostType() == ServerType::Unix);
    WriteControls();
    return TRUE;
}

void CDTExpTBarSess::TakeSelection(const MediaChoice& choice) {
    // This has to come before the new names are assigned, because it reads the old ones from the
    // edits as well.
    ReadControls();  // Keeps the session that the user has set.
    m_group = choice.group;
    m_mediaName = FromServerText(choice.mediaName, HostType());
    WriteControls();
    IdentifyMedium(0, 0);
    // Writing the names can raise EN_UPDATE and call OnGroupTyped and OnMediaTyped, so the flags
    // are set last.
    m_mediaEdited = m_groupEdited = false;
}

void CDTExpTBarSess::TakeLoadedJob(const LoadedMedia& media) {
    m_group = media.group;
    m_mediaName = FromServerText(media.mediaName, HostType());
    m_session = media.session;
    WriteControls();
    TakeLoadedIdentity(media.randomId, media.sequence);
    // Unlike a selection, a loaded job leaves both names marked as edited.
    m_mediaEdited = m_groupEdited = true;
}

void CDTExpTBarSess::HideStreamControls() {
    ShowDlgItems({IDC_SESSION_PANEL_NO_STREAM, IDC_SESSION_PANEL_STREAM, IDC_SESSION_PANEL_STREAM_SPIN}, false);
}

void CDTExpTBarSess::OnAnyStreamClicked() {
    const bool anyStream = IsChecked(IDC_SESSION_PANEL_NO_STREAM);
    m_stream = anyStream ? 0 : 1;
    // Back to 1 on each click, so that clearing the box starts at stream 1 and the next read
    // agrees with m_stream.
    m_streamSpin.SetPos(1);
    ShowDlgItems({IDC_SESSION_PANEL_STREAM, IDC_SESSION_PANEL_STREAM_SPIN}, !anyStream);
}

LRESULT CDTExpTBarSess::OnServerChange(WPARAM, LPARAM serverType) {
    // Cleared before the write, so that a box about to be hidden does not stay checked.
    m_useSequence = FALSE;
    WriteControls();
    ShowDlgItems({IDC_SESSION_PANEL_USE_SEQUENCE}, static_cast<ServerType>(serverType) == ServerType::Unix);
    return 1;
}
