#include "DT/explorer/panels/ScanMergePanel.h"

#include <algorithm>

#include "DT/explorer/ServerText.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/panels/SpinRange.h"
#include "DT/platform/Messages.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

constexpr SIZE kSmallScreen = {800, 600};
constexpr int kSmallScreenNarrowing = 40;

// The entries of the combo that says what the first number counts, in their order.
enum StartKind { kCountsSessions, kCountsMediaSequences };

}  // namespace

BEGIN_MESSAGE_MAP(CDTExpTBarScanMerge, MediaPanel)
    ON_BN_CLICKED(IDC_SCAN_PANEL_ALL_SESSIONS, &CDTExpTBarScanMerge::EnableSessionControls)
    ON_BN_CLICKED(IDC_SCAN_PANEL_RANGE, &CDTExpTBarScanMerge::ShowLastSession)
    ON_EN_UPDATE(IDC_SCAN_PANEL_GROUP, &CDTExpTBarScanMerge::OnGroupTyped)
    ON_EN_UPDATE(IDC_SCAN_PANEL_MEDIA, &CDTExpTBarScanMerge::OnMediaTyped)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDTExpTBarScanMerge::OnServerChange)
END_MESSAGE_MAP()

CDTExpTBarScanMerge::CDTExpTBarScanMerge(CDTExplorer& explorer) : MediaPanel(IDD_PANEL_SCAN_MERGE, explorer) {}

void CDTExpTBarScanMerge::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SCAN_PANEL_MEDIA, m_mediaEdit);
    DDX_Control(dx, IDC_SCAN_PANEL_GROUP, m_groupEdit);
    DDX_Control(dx, IDC_SCAN_PANEL_FIRST_SPIN, m_firstSpin);
    DDX_Control(dx, IDC_SCAN_PANEL_LAST_SPIN, m_lastSpin);
    DDX_Control(dx, IDC_PANEL_POOL, m_poolCombo);
    DDX_Control(dx, IDC_SCAN_PANEL_START_KIND, m_startKind);
    DDX_Text(dx, IDC_SCAN_PANEL_GROUP, m_group);
    DDX_Text(dx, IDC_SCAN_PANEL_MEDIA, m_mediaName);
}

BOOL CDTExpTBarScanMerge::OnInitDialog() {
    MediaPanel::OnInitDialog();
    LimitNameEdits(AnyGroup::Refused);
    SetCountingRange(m_firstSpin, kMaxSession);
    SetCountingRange(m_lastSpin, kMaxSession);
    m_lastSpin.SetPos(1);
    ListMediaPools(m_poolCombo);
    for (const UINT text : {IDS_SCAN_PANEL_START_AT_SESSION, IDS_SCAN_PANEL_START_AT_SEQUENCE}) {
        m_startKind.AddString(LoadText(text));
    }
    m_startKind.SetCurSel(kCountsSessions);

    const bool netWare = HostType() == ServerType::NetWare;
    ShowSequenceControls(netWare);
    if (netWare) NarrowMediaEditOnSmallScreen();
    WriteControls();
    return TRUE;
}

// The system's own metrics for this room do not do: under Wine they leave the work area out and count a frame in, so
// that a screen 600 pixels high gives 611.
SIZE FullScreenClientSize() {
    CRect area;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return {area.Width(), area.Height() - ::GetSystemMetrics(SM_CYCAPTION)};
}

bool IsSmallScreen(SIZE fullScreen) {
    return fullScreen.cx <= kSmallScreen.cx && fullScreen.cy <= kSmallScreen.cy;
}

void CDTExpTBarScanMerge::NarrowMediaEditOnSmallScreen() {
    if (!IsSmallScreen(FullScreenClientSize())) return;
    const CRect edit = m_mediaEdit.GetWindowRect();
    m_mediaEdit.SetWindowPos(nullptr, 0, 0, edit.Width() - ScaleForDpi(kSmallScreenNarrowing, m_hWnd), edit.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDTExpTBarScanMerge::ReadControls() {
    // The sequence typed for a start at a media sequence stood in the medium's own; it goes when that start does.
    const bool leavesSequence = m_startsAtSequence && !CountsMediaSequences();
    MediaPanel::ReadControls();
    if (leavesSequence) m_sequence = 0;
    m_pool.Empty();  // Only a start at a media sequence names a pool.
    m_startsAtSequence = false;
    if (IsChecked(IDC_SCAN_PANEL_ALL_SESSIONS)) {
        m_firstSession = 0;
        m_options = IsChecked(IDC_SCAN_PANEL_ONE_MEDIUM) ? kReadOneMedium : kReadWholeSet;
        return;
    }
    // How far a job reads over all sessions is no part of one that starts at a number.
    m_options = 0;
    m_firstSession = m_firstSpin.GetPos();
    m_lastSession = IsChecked(IDC_SCAN_PANEL_RANGE) ? m_lastSpin.GetPos() : 0;

    // A NetWare server can also start at a media sequence of a pool.
    if (CountsMediaSequences()) {
        m_sequence = m_firstSession;
        m_firstSession = 0;
        GetDlgItemText(IDC_SCAN_PANEL_SEQUENCE_POOL, m_pool);
        m_startsAtSequence = true;
    }
}

void CDTExpTBarScanMerge::WriteControls() {
    MediaPanel::WriteControls();
    const bool oneMedium = (m_options & kReadOneMedium) != 0;
    SetChecked(IDC_SCAN_PANEL_ONE_MEDIUM, oneMedium);
    SetChecked(IDC_SCAN_PANEL_WHOLE_SET, !oneMedium);
    SetChecked(IDC_SCAN_PANEL_ALL_SESSIONS, m_firstSession == 0);
    m_firstSpin.SetPos(std::max(m_firstSession, 1));
    if (m_firstSession != 0) ShowRange();
    EnableSessionControls();
}

void CDTExpTBarScanMerge::ShowRange() {
    m_lastSpin.SetPos(std::max(m_lastSession, 1));
    SetChecked(IDC_SCAN_PANEL_RANGE, m_lastSession != 0);
    ShowLastSession();
}

void CDTExpTBarScanMerge::TakeSelection(const MediaChoice& choice) {
    m_group = choice.group;
    m_mediaName = FromServerText(choice.mediaName, HostType());
    MediaPanel::WriteControls();  // The names only: the sessions stay as the user set them.
    IdentifyMedium(0, 0);
    m_mediaEdited = m_groupEdited = false;
    ShowDlgItems({IDC_PANEL_POOL_LABEL, IDC_PANEL_POOL}, false);
}

void CDTExpTBarScanMerge::TakeLoadedJob(const LoadedMedia& media) {
    m_group = media.group;
    m_mediaName = FromServerText(media.mediaName, HostType());
    m_firstSession = media.session;
    m_lastSession = media.lastSession;
    m_options = media.options & (kReadWholeSet | kReadOneMedium);
    m_pool = media.pool;
    // A NetWare job that starts at a media sequence is stored without a first session, and without the reach that a
    // job over all sessions always has; it may name the sequence's pool, or none.
    m_startsAtSequence = HostType() == ServerType::NetWare && m_firstSession == 0 &&
                         (!m_pool.IsEmpty() || (m_options & (kReadWholeSet | kReadOneMedium)) == 0);
    WriteControls();
    TakeLoadedIdentity(media.randomId, media.sequence);
    m_mediaEdited = m_groupEdited = true;
    ShowStartKind();
}

void CDTExpTBarScanMerge::ShowStartKind() {
    m_startKind.SetCurSel(m_startsAtSequence ? kCountsMediaSequences : kCountsSessions);
    if (!m_startsAtSequence) return;
    SetChecked(IDC_SCAN_PANEL_ALL_SESSIONS, false);
    m_firstSpin.SetPos(static_cast<int>(std::max<DWORD>(m_sequence, 1)));
    SetDlgItemText(IDC_SCAN_PANEL_SEQUENCE_POOL, m_pool);
    ShowRange();
    EnableSessionControls();
}

bool CDTExpTBarScanMerge::CountsMediaSequences() const {
    return HostType() == ServerType::NetWare && !IsChecked(IDC_SCAN_PANEL_ALL_SESSIONS) &&
           m_startKind.GetCurSel() == kCountsMediaSequences;
}

void CDTExpTBarScanMerge::ShowExtendedControls(bool show) {
    m_extended = show;
    ShowDlgItems(
        {IDC_SCAN_PANEL_RANGE, IDC_SCAN_PANEL_SCOPE_LABEL, IDC_SCAN_PANEL_WHOLE_SET, IDC_SCAN_PANEL_ONE_MEDIUM}, show);
    ShowLastSession();
}

void CDTExpTBarScanMerge::ShowSequenceControls(bool show) {
    ShowDlgItems({IDC_SCAN_PANEL_START_KIND_LABEL, IDC_SCAN_PANEL_START_KIND, IDC_SCAN_PANEL_SEQUENCE_POOL_LABEL,
                  IDC_SCAN_PANEL_SEQUENCE_POOL},
                 show);
}

void CDTExpTBarScanMerge::EnableSessionControls() {
    const bool all = IsChecked(IDC_SCAN_PANEL_ALL_SESSIONS);
    EnableDlgItems({IDC_SCAN_PANEL_FIRST, IDC_SCAN_PANEL_FIRST_SPIN, IDC_SCAN_PANEL_RANGE, IDC_SCAN_PANEL_LAST,
                    IDC_SCAN_PANEL_LAST_SPIN, IDC_SCAN_PANEL_START_KIND, IDC_SCAN_PANEL_SEQUENCE_POOL},
                   !all);
    EnableDlgItems({IDC_SCAN_PANEL_WHOLE_SET, IDC_SCAN_PANEL_ONE_MEDIUM}, all);
}

void CDTExpTBarScanMerge::ShowLastSession() {
    ShowDlgItems({IDC_SCAN_PANEL_LAST, IDC_SCAN_PANEL_LAST_SPIN}, m_extended && IsChecked(IDC_SCAN_PANEL_RANGE));
}

LRESULT CDTExpTBarScanMerge::OnServerChange(WPARAM, LPARAM serverType) {
    ShowSequenceControls(static_cast<ServerType>(serverType) == ServerType::NetWare);
    return 1;
}
