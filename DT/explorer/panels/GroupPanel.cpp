#include "DT/explorer/panels/GroupPanel.h"

#include <algorithm>

#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/LoadedJob.h"
#include "DT/explorer/ServerText.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/platform/JobRecord.h"
#include "framework/Dpi.h"

BEGIN_MESSAGE_MAP(CDTExpTBarGroup, MediaPanel)
    ON_BN_CLICKED(IDC_GROUP_PANEL_MULTISTREAM, &CDTExpTBarGroup::OnMultiStream)
    ON_BN_CLICKED(IDC_GROUP_PANEL_MULTIPLEX, &CDTExpTBarGroup::OnMultiplex)
    ON_BN_CLICKED(IDC_GROUP_PANEL_ANY_GROUP, &CDTExpTBarGroup::OnAnyGroup)
    ON_EN_UPDATE(IDC_MEDIA_PANEL_MEDIA, &CDTExpTBarGroup::OnMediaNameTyped)
    ON_EN_UPDATE(IDC_MEDIA_PANEL_GROUP, &CDTExpTBarGroup::OnGroupTyped)
    ON_CBN_EDITCHANGE(IDC_PANEL_POOL, &CDTExpTBarGroup::OnPoolTyped)
    ON_CBN_DROPDOWN(IDC_PANEL_POOL, &CDTExpTBarGroup::OnPoolDropDown)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kControlsAfterMedia[] = {IDC_PANEL_POOL_LABEL,        IDC_PANEL_POOL,
                                       IDC_GROUP_PANEL_ANY_GROUP,   IDC_GROUP_PANEL_BY_NAME_ONLY,
                                       IDC_GROUP_PANEL_MULTISTREAM, IDC_GROUP_PANEL_MULTIPLEX};
constexpr int kRightMargin = 4;
constexpr int kMediaEditKeeps = 3;  // keeps at least a third of its width

}  // namespace

CDTExpTBarGroup::CDTExpTBarGroup(CDTExplorer& explorer) : MediaPanel(IDD_PANEL_GROUP, explorer) {
    if (!HasPoolAndStreams()) return;
    ExplorerOwner& job = *explorer.GetDTWnd();
    m_multistreaming = job.IsDTParallelStreamOptions() != FALSE;
    m_multiplexing = job.IsDTMultiplexingOptionSet() != FALSE;

    // Multiplexing implies parallel streams, which the panel does not show as a choice of their own.
    if (m_multistreaming && m_multiplexing && HostType() != ServerType::Unix) {
        m_multistreaming = FALSE;
        job.SetDTParallelStreamOptions(TRUE);
    }
}

bool CDTExpTBarGroup::HasPoolAndStreams() const {
    return m_explorer.GetModeType() == DTEXP_MEDIA_DEST;
}

// A rotation names the pools of its media itself.
bool CDTExpTBarGroup::MayChoosePool() const {
    return !HasPoolAndStreams() || !m_explorer.GetDTWnd()->IsMediaPoolOfRotation();
}

bool CDTExpTBarGroup::AreStreamOptionsExclusive() const {
    return m_multistreamingAvailable && m_multiplexingAvailable && HostType() != ServerType::Unix;
}

void CDTExpTBarGroup::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_MEDIA_PANEL_MEDIA, m_mediaEdit);
    DDX_Control(dx, IDC_MEDIA_PANEL_GROUP, m_groupEdit);
    DDX_Control(dx, IDC_PANEL_POOL, m_poolCombo);
    if (!m_anyGroup) DDX_Text(dx, IDC_MEDIA_PANEL_GROUP, m_group);
    if (!m_multistreaming) DDX_Text(dx, IDC_MEDIA_PANEL_MEDIA, m_mediaName);
    DDX_Check(dx, IDC_GROUP_PANEL_ANY_GROUP, m_anyGroup);
    DDX_Check(dx, IDC_GROUP_PANEL_MULTISTREAM, m_multistreaming);
    DDX_Check(dx, IDC_GROUP_PANEL_MULTIPLEX, m_multiplexing);
}

void CDTExpTBarGroup::ReadControls() {
    MediaPanel::ReadControls();
    if (!HasPoolAndStreams()) return;
    m_pool = ToServerText(m_poolCombo.GetWindowText(), HostType());
}

void CDTExpTBarGroup::WriteControls() {
    MediaPanel::WriteControls();
    const CString pool = FromServerText(m_pool, HostType());
    if (!pool.IsEmpty() && m_poolCombo.FindString(-1, pool) == CB_ERR) m_poolCombo.AddString(pool);
}

BOOL CDTExpTBarGroup::OnInitDialog() {
    MediaPanel::OnInitDialog();
    LimitNameEdits(AnyGroup::Allowed);
    ShowDlgItems({IDC_PANEL_POOL_LABEL, IDC_PANEL_POOL, IDC_GROUP_PANEL_MULTISTREAM, IDC_GROUP_PANEL_MULTIPLEX},
                 HasPoolAndStreams());
    m_mediaPlace = ControlRect(IDC_MEDIA_PANEL_MEDIA);
    for (const int id : kControlsAfterMedia) m_placesAfterMedia.emplace_back(id, ControlRect(id));
    FitRow(GetClientRect().Width());
    OnMultiStream();
    AdaptToServer();
    OnMultiplex();

    // The multiplexing step frees the name edits, which a job that multistreams must not have.
    if (m_multistreaming && HostType() != ServerType::Unix) FixMediaNameForStreams();
    ShowLoadedDestination();
    if (!MayChoosePool()) EnableMediaPool(false);  // a panel made anew for another server
    return TRUE;
}

void CDTExpTBarGroup::ShowLoadedDestination() {
    const tagKSQJDATATRANSFER* job = m_explorer.GetDTWnd()->GetJobOfPanes();
    if (!job || m_explorer.GetMgrWndType() != MgrWndType::Backup) return;
    const std::optional<LoadedMedia> media = MediaOfNode(job->destination);
    if (!media) return;

    if (media->group == kAnyName && m_multistreaming) {
        m_anyGroup = TRUE;
        WriteControls();
        OnAnyGroup();
    }
    const CString pool = FromServerText(media->pool, HostType());
    if (!pool.IsEmpty()) ShowPool(pool);
}

void CDTExpTBarGroup::OnMultiStream() {
    if (AreStreamOptionsExclusive() && IsChecked(IDC_GROUP_PANEL_MULTISTREAM)) {
        SetChecked(IDC_GROUP_PANEL_MULTIPLEX, false);
        OnMultiplex();
    }
    ReadControls();
    m_explorer.GetDTWnd()->SetDTParallelStreamOptions(m_multistreaming);

    if (HostType() == ServerType::Unix) {
        if (!m_multistreaming) return;
        m_anyGroup = TRUE;
        WriteControls();
        OnAnyGroup();
    } else if (m_multistreaming) {
        FixMediaNameForStreams();
    } else {
        FreeNameEdits();
    }
}

void CDTExpTBarGroup::OnMultiplex() {
    if (!m_multiplexingAvailable) return;
    if (AreStreamOptionsExclusive() && IsChecked(IDC_GROUP_PANEL_MULTIPLEX)) {
        SetChecked(IDC_GROUP_PANEL_MULTISTREAM, false);
        OnMultiStream();
    }
    ReadControls();

    ExplorerOwner& job = *m_explorer.GetDTWnd();
    job.SetDTMultiplexingOption(m_multiplexing);
    if (!m_multiplexing) job.SetDTParallelStreamOptions(m_multistreaming);
    if (HostType() == ServerType::Unix) return;
    if (m_multiplexing) job.SetDTParallelStreamOptions(TRUE);
    FreeNameEdits();
}

// Several streams write to several media, so none can be named.
void CDTExpTBarGroup::FixMediaNameForStreams() {
    m_mediaEdit.EnableWindow(FALSE);
    m_mediaEdit.SetWindowText(kAnyName);
    m_mediaName = kAnyName;
}

void CDTExpTBarGroup::FreeNameEdits() {
    m_anyGroup = FALSE;
    WriteControls();
    EnableDlgItems({IDC_MEDIA_PANEL_MEDIA, IDC_MEDIA_PANEL_GROUP}, true);
}

void CDTExpTBarGroup::OnAnyGroup() {
    ReadControls();
    m_groupEdit.EnableWindow(!m_anyGroup);
    if (m_anyGroup) {
        m_groupEdit.SetWindowText(kAnyName);
        m_group = kAnyName;
        return;
    }
    CDMGroupTreeWnd* tree = m_explorer.GetGroupTreeWnd();
    if (tree && !m_explorer.GetDTWnd()->GetJobOfPanes()) {
        CString mediaName;
        tree->GetCurrentInfo(m_group, mediaName);
        WriteControls();
    }
}

void CDTExpTBarGroup::OnMediaNameTyped() {
    OnMediaTyped();
    m_poolEdited = true;
    if (m_poolCombo.IsWindowVisible() && MayChoosePool()) m_poolCombo.EnableWindow(TRUE);
}

void CDTExpTBarGroup::OnPoolTyped() {
    m_poolEdited = true;
}

void CDTExpTBarGroup::OnPoolDropDown() {
    const CString pool = m_poolCombo.GetWindowText();
    FillPools();
    if (!pool.IsEmpty()) ShowPool(pool);
    m_poolEdited = true;
}

void CDTExpTBarGroup::OnSize(UINT, int cx, int) {
    if (!m_placesAfterMedia.empty()) FitRow(cx);
}

// The row is laid out for a wide window. In a narrower one the media edit gives way, so that the check boxes at the
// end of the row stay in the panel.
void CDTExpTBarGroup::FitRow(int width) {
    int end = 0;
    for (const auto& [id, place] : m_placesAfterMedia) {
        if (GetDlgItem(id)->GetStyle() & WS_VISIBLE) end = std::max(end, static_cast<int>(place.right));
    }
    const int room = m_mediaPlace.Width() - m_mediaPlace.Width() / kMediaEditKeeps;
    const int narrowing = std::clamp(end + ScaleForDpi(kRightMargin, m_hWnd) - width, 0, room);
    m_mediaEdit.SetWindowPos(nullptr, 0, 0, m_mediaPlace.Width() - narrowing, m_mediaPlace.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& [id, place] : m_placesAfterMedia) MoveControl(id, {place.left - narrowing, place.top});
}

void CDTExpTBarGroup::AdaptToServer() {
    if (HasPoolAndStreams()) {
        const bool netWare = HostType() == ServerType::NetWare;
        m_multistreamingAvailable = true;
        m_multiplexingAvailable = !netWare;
        EnableDlgItems({IDC_GROUP_PANEL_ANY_GROUP, IDC_GROUP_PANEL_MULTIPLEX}, !netWare);
        EnableMultistreaming(true);
        if (netWare) {
            // As when the operator unticks it: multiplexing took parallel streams with it, which must not outlive it
            // unless the multistreaming box asks for them, or a job reopened from its record would tick the box.
            m_multiplexing = FALSE;
            SetChecked(IDC_GROUP_PANEL_MULTIPLEX, false);
            ExplorerOwner& job = *m_explorer.GetDTWnd();
            job.SetDTMultiplexingOption(FALSE);
            job.SetDTParallelStreamOptions(m_multistreaming);
        }
    }
    FillPools();
}

void CDTExpTBarGroup::FillPools() {
    m_poolCombo.ResetContent();
    ListMediaPools(m_poolCombo);
}

// A pool that the catalog does not know yet stays in the field as it is spelt.
void CDTExpTBarGroup::ShowPool(const CString& pool) {
    const int entry = m_poolCombo.FindStringExact(-1, pool);
    m_poolCombo.SetCurSel(entry);
    if (entry == CB_ERR) m_poolCombo.SetWindowText(pool);
}

void CDTExpTBarGroup::SelectPool(bool enable) {
    if (!HasPoolAndStreams()) return;
    m_poolCombo.EnableWindow(enable && MayChoosePool());

    const CString pool = FromServerText(m_pool, HostType());
    int entry = pool.IsEmpty() ? CB_ERR : m_poolCombo.FindStringExact(-1, pool);
    if (entry == CB_ERR) entry = m_poolCombo.FindStringExact(-1, kDefaultPool);
    if (entry == CB_ERR && !pool.IsEmpty()) {
        if (m_poolCombo.FindString(-1, pool) != CB_ERR) return;
        entry = m_poolCombo.AddString(pool);
    }
    m_poolCombo.SetCurSel(entry);
    if (entry == CB_ERR) m_poolCombo.SetWindowText("");
}

void CDTExpTBarGroup::TakeNames(const MediaChoice& choice) {
    m_anyGroup = choice.group == kAnyName;
    if (!m_anyGroup) m_group = choice.group;
    WriteControls();
    OnAnyGroup();
    m_mediaName = m_multistreaming ? CString(kAnyName) : FromServerText(choice.mediaName, HostType());
    WriteControls();
    m_mediaEdited = m_groupEdited = false;
}

void CDTExpTBarGroup::TakeLoadedJob(const LoadedMedia& media) {
    if (HasPoolAndStreams() && !media.pool.IsEmpty()) {
        TakeSelection(media);
    } else {
        TakeNames(media);
        TakeLoadedIdentity(media.randomId, media.sequence);
    }
    // The job's names stand until the operator picks others: a refresh of the tree, after its medium has left the
    // group, would put another in their place.
    m_mediaEdited = m_groupEdited = true;
}

void CDTExpTBarGroup::TakeSelection(const MediaChoice& choice) {
    TakeNames(choice);
    IdentifyMedium(0, 0);
    m_poolEdited = false;
    m_pool = choice.pool;
    SelectPool(m_mediaName == kAnyName);
}

CString CDTExpTBarGroup::GetMediaPoolName() {
    ReadControls();
    return m_pool;
}

void CDTExpTBarGroup::EnableMediaPool(bool enable) {
    m_poolCombo.EnableWindow(enable);
}

bool CDTExpTBarGroup::IsByNameOnly() const {
    return IsChecked(IDC_GROUP_PANEL_BY_NAME_ONLY);
}

void CDTExpTBarGroup::SetMultistreaming(bool on) {
    SetChecked(IDC_GROUP_PANEL_MULTISTREAM, on);
    OnMultiStream();
}

void CDTExpTBarGroup::EnableMultistreaming(bool enable) {
    EnableDlgItems({IDC_GROUP_PANEL_MULTISTREAM}, enable);
}
