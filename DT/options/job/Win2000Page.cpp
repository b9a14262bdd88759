/*
 * Runs the page with the advanced options of a backup: how the file system is walked, how data is
 * multiplexed and how media are used. The data exchange ties the public fields to the controls,
 * except that the chunk size is converted by hand, because the slider runs opposite to the value.
 * OnInitDialog sets the enabled states first, then hides or moves controls, and fills the slider
 * near the end. For a Unix server the file system half disappears and the rest moves up.
 */
#include "DT/options/job/Win2000Page.h"

#include "DT/options/PageControls.h"
#include "DT/options/job/Win2000Ids.h"
#include "DT/platform/Console.h"
#include "framework/Dpi.h"
#include "framework/gdi/GdiObjects.h"

namespace {

constexpr int kMinStreamCount = 2;
constexpr int kUnixTopMargin = 14;  // pixels

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_WIN2000_TRAVERSE, IDS_TIP_WIN2000_TRAVERSE, 781},
    {IDC_WIN2000_MOUNT_POINTS, IDS_TIP_WIN2000_MOUNT_POINTS, 782},
    {IDC_WIN2000_HARD_LINKS, IDS_TIP_WIN2000_HARD_LINKS, 783},
};

// The controls that stay for a Unix server. A new control in the multiplexing or media part must
// be listed here too, or it keeps its old height while its neighbours move up.
constexpr int kUnixControls[] = {
    IDC_WIN2000_MULTIPLEX_GROUP, IDC_WIN2000_CHUNK_LABEL, IDC_WIN2000_CHUNK_SLIDER,  IDC_WIN2000_CHUNK_VALUE,
    IDC_WIN2000_CHUNK_LARGE,     IDC_WIN2000_CHUNK_SMALL, IDC_WIN2000_STREAMS_LABEL, IDC_WIN2000_STREAMS,
    IDC_WIN2000_MEDIA_GROUP,     IDC_WIN2000_MEDIA_LABEL, IDC_WIN2000_MEDIA_SHARED,  IDC_WIN2000_MEDIA_SEPARATE,
    IDC_WIN2000_DRIVE_LIMIT_ON,  IDC_WIN2000_DRIVE_LIMIT, IDC_WIN2000_RECOVERY_INFO,
};

// Returns the top left corner in the page's client coordinates, which SetWindowPos expects for a
// child window. The id must belong to a control of the page.
CPoint PositionOf(const CWnd& page, int id) {
    CRect rect;
    page.GetDlgItem(id)->GetWindowRect(&rect);
    page.ScreenToClient(&rect);
    return rect.TopLeft();
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTWin2000OptionsDLG, CDTPage)

BEGIN_MESSAGE_MAP(CDTWin2000OptionsDLG, CDTPage)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_WIN2000_TRAVERSE, &CDTWin2000OptionsDLG::OnEnableTraverseDirandVol)
END_MESSAGE_MAP()

CDTWin2000OptionsDLG::CDTWin2000OptionsDLG() : CDTPage(IDD_WIN2000_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

// Defined here because destroying the unique_ptr needs the full CFont type, which the header only
// declares.
CDTWin2000OptionsDLG::~CDTWin2000OptionsDLG() = default;

void CDTWin2000OptionsDLG::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_WIN2000_MEDIA_SHARED, m_mediaChoice);
    DDX_Check(dx, IDC_WIN2000_DRIVE_LIMIT_ON, m_driveLimitOn);
    DDX_NumericEdit(dx, IDC_WIN2000_DRIVE_LIMIT, m_driveLimit);
    DDX_Check(dx, IDC_WIN2000_TRAVERSE, m_traverse);
    DDX_Check(dx, IDC_WIN2000_MOUNT_POINTS, m_mountPointsAsVolume);
    DDX_Check(dx, IDC_WIN2000_HARD_LINKS, m_keepHardLinks);
    DDX_Check(dx, IDC_WIN2000_HIDDEN_SWITCH, m_hiddenSwitch);
    DDX_Check(dx, IDC_WIN2000_RECOVERY_INFO, m_recoveryInfo);
    // Only saving is handled here. On loading the slider is left alone, and InitChunkSlider places
    // it once the range is set.
    if (dx->m_bSaveAndValidate) m_chunkSize = SliderValue();
    DDX_NumericEdit(dx, IDC_WIN2000_STREAMS, m_streamCount);
}

BOOL CDTWin2000OptionsDLG::OnInitDialog() {
    SetNumericRange(*this, IDC_WIN2000_STREAMS, kMinStreamCount, m_maxStreamCount);
    CDTPage::OnInitDialog();
    OnEnableTraverseDirandVol();
    EnableDlgItems({IDC_WIN2000_MULTIPLEX_GROUP, IDC_WIN2000_CHUNK_SLIDER, IDC_WIN2000_CHUNK_VALUE,
                    IDC_WIN2000_CHUNK_LARGE, IDC_WIN2000_CHUNK_SMALL, IDC_WIN2000_STREAMS_LABEL, IDC_WIN2000_STREAMS},
                   m_multiplexingEnabled);
    // Must come before the Unix layout, which shows the drive limit again through SWP_SHOWWINDOW;
    // in the other order it would be hidden there too.
    ShowDlgItems({IDC_WIN2000_DRIVE_LIMIT, IDC_WIN2000_HIDDEN_SWITCH}, false);
    if (ksGetMDIChildHostType(this) == ServerType::Unix) RearrangeForUnix();
    InitChunkSlider();
    CreateTips(TipKind::Single, kTips);
    // FALSE tells the dialog manager not to set the keyboard focus itself.
    return FALSE;
}

void CDTWin2000OptionsDLG::InitChunkSlider() {
    // WM_SETFONT does not pass ownership to the control, so the font lives in a member and is made
    // only once. WM_GETFONT returns null for a control that uses the system font, hence the
    // fallback below.
    if (!m_boldFont) {
        const auto font = reinterpret_cast<HFONT>(SendDlgItemMessage(IDC_WIN2000_CHUNK_VALUE, WM_GETFONT));
        m_boldFont = std::make_unique<CFont>();
        m_boldFont->CreateVariant(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), FW_BOLD);
    }
    SendDlgItemMessage(IDC_WIN2000_CHUNK_VALUE, WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont->GetSafeHandle()));

    SendDlgItemMessage(IDC_WIN2000_CHUNK_SLIDER, TBM_SETTICFREQ, 1);
    SendDlgItemMessage(IDC_WIN2000_CHUNK_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(1, m_maxChunkSize));
    // Follows the range, because the slider clamps a position to the range in force. With a
    // maximum of 16, chunk size 1 gives position 16 at the bottom and chunk size 16 gives position
    // 1 at the top.
    SendDlgItemMessage(IDC_WIN2000_CHUNK_SLIDER, TBM_SETPOS, TRUE, m_maxChunkSize - m_chunkSize + 1);
    SetDlgItemInt(IDC_WIN2000_CHUNK_VALUE, m_chunkSize, FALSE);
}

// A vertical slider counts downwards, but the largest value belongs at the top.
int CDTWin2000OptionsDLG::SliderValue() {
    return m_maxChunkSize - SendDlgItemMessage(IDC_WIN2000_CHUNK_SLIDER, TBM_GETPOS) + 1;
}

void CDTWin2000OptionsDLG::OnVScroll(UINT code, UINT /*position*/, CWnd* bar) {
    // The end of a scroll brings no new value. The position is read from the slider because the
    // parameter is filled only for thumb moves.
    if (code != SB_ENDSCROLL && bar && bar->GetDlgCtrlID() == IDC_WIN2000_CHUNK_SLIDER) {
        SetDlgItemInt(IDC_WIN2000_CHUNK_VALUE, SliderValue(), FALSE);
    }
}

void CDTWin2000OptionsDLG::OnEnableTraverseDirandVol() {
    EnableDlgItems({IDC_WIN2000_MOUNT_POINTS}, IsChecked(*this, IDC_WIN2000_TRAVERSE));
}

void CDTWin2000OptionsDLG::RearrangeForUnix() {
    ShowDlgItems({IDC_WIN2000_TRAVERSE_GROUP, IDC_WIN2000_TRAVERSE, IDC_WIN2000_MOUNT_POINTS, IDC_WIN2000_LINK_GROUP,
                  IDC_WIN2000_HARD_LINKS, IDC_WIN2000_LINK_NOTE},
                 false);
    // Measured once before the loop, since the loop moves the group itself. With a scaled margin
    // of 14 and the group at 120 the shift is -106, so a control at 150 lands at 44.
    const int shift = ScaleForDpi(kUnixTopMargin, m_hWnd) - PositionOf(*this, IDC_WIN2000_MULTIPLEX_GROUP).y;
    for (const int id : kUnixControls) {
        const CPoint position = PositionOf(*this, id);
        GetDlgItem(id)->SetWindowPos(nullptr, position.x, position.y + shift, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
}
