/*
 * Edits a library display filter on a copy. The constructor copies the caller's filter, or the
 * default one, and Filter2Fields spreads it over the plain fields that the data exchange ties to
 * the controls; Fields2Filter goes the other way after a successful saving exchange. Only OK
 * writes the copy back to the caller and tells the active frame, while saving as default stores
 * its text form as a preference. The switch for write-protected media lies outside the filter and
 * stays usable on a page that is not enabled.
 */
#include "DT/options/preferences/LibraryFilterPage.h"

#include "DT/options/PageControls.h"
#include "DT/options/preferences/PreferenceIds.h"
#include "DT/platform/Messages.h"
#include "DT/platform/Preferences.h"
#include "framework/App.h"
#include "framework/frames/FrameWnd.h"

namespace {

constexpr UINT kMaxSlot = 32767;

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_LIBFILTER_EMPTY, IDS_TIP_LIBFILTER_EMPTY, kNoHelpTopic},
    {IDC_LIBFILTER_RANGE, IDS_TIP_LIBFILTER_RANGE, kNoHelpTopic},
    {IDC_LIBFILTER_BLANK, IDS_TIP_LIBFILTER_BLANK, kNoHelpTopic},
    {IDC_LIBFILTER_BY_POOL, IDS_TIP_LIBFILTER_BY_POOL, kNoHelpTopic},
    {IDC_LIBFILTER_POOL, IDS_TIP_LIBFILTER_POOL, kNoHelpTopic},
    {IDC_LIBFILTER_BY_BAR_CODE, IDS_TIP_LIBFILTER_BY_BAR_CODE, kNoHelpTopic},
    {IDC_LIBFILTER_BAR_CODE, IDS_TIP_LIBFILTER_BAR_CODE, kNoHelpTopic},
    {IDC_LIBFILTER_FIRST_SLOT, IDS_TIP_LIBFILTER_FIRST_SLOT, kNoHelpTopic},
    {IDC_LIBFILTER_LAST_SLOT, IDS_TIP_LIBFILTER_LAST_SLOT, kNoHelpTopic},
};

// The limits apply even while the range is switched off, so the disabled fields must hold valid
// numbers too.
void DDX_Slot(CDataExchange* dx, int id, UINT& slot) {
    DDX_Text(dx, id, slot);
    DDV_MinMaxInt(dx, slot, 0, kMaxSlot);
}

// Tabs separate the fields of the filter's text form, so a text that goes into it must hold none.
void DDX_FilterText(CDataExchange* dx, int checkId, int& on, int editId, CString& text) {
    DDX_Check(dx, checkId, on);
    DDX_Text(dx, editId, text);
    // A tab matters only while the filter is on, as Fields2Filter otherwise replaces the text with
    // kAny. Fail aborts the exchange, so UpdateData returns FALSE and the callers stop before they
    // store anything.
    if (dx->m_bSaveAndValidate && on && text.Find('\t') >= 0) {
        AfxMessageBox(IDS_LIBFILTER_HAS_TAB, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void TellActiveFrame(DMFilterStruct* filter) {
    auto* const mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // Nothing is sent without a main frame or an active frame. SendMessage returns only after the
    // frame has handled the message.
    if (CFrameWnd* const frame = mainFrame ? mainFrame->GetActiveFrame() : nullptr) {
        frame->SendMessage(WM_MGR_SET_PREFERENCES, TRUE, reinterpret_cast<LPARAM>(filter));
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CDTOptDevicesPage, CDTPage)

BEGIN_MESSAGE_MAP(CDTOptDevicesPage, CDTPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LIBFILTER_WRITE_PROTECTED, IDC_LIBFILTER_BY_BAR_CODE,
                     &CDTOptDevicesPage::OnCheckChange)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_LIBFILTER_FIRST_SLOT, IDC_LIBFILTER_BAR_CODE, &CDTOptDevicesPage::OnChange)
    ON_BN_CLICKED(IDC_LIBFILTER_CLEAR, &CDTOptDevicesPage::OnClear)
    ON_BN_CLICKED(IDC_LIBFILTER_SAVE_DEFAULT, &CDTOptDevicesPage::OnSaveAsDefault)
END_MESSAGE_MAP()

CDTOptDevicesPage::CDTOptDevicesPage(DMFilterStruct* filter, int enabled)
    : CDTPage(IDD_LIBFILTER_PAGE),
      m_filter(filter ? *filter : DMFilterStruct::Default()),
      m_callerFilter(filter),
      m_showWriteProtected(ksGetShowWriteProtected() != FALSE),
      m_enabled(enabled != 0) {
    m_psp.dwFlags |= PSP_HASHELP;
    // Runs here so that the fields are ready before the first data exchange.
    Filter2Fields();
}

void CDTOptDevicesPage::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, IDC_LIBFILTER_EMPTY, m_hideEmpty);
    DDX_Check(dx, IDC_LIBFILTER_BLANK, m_blankMedia);
    DDX_Check(dx, IDC_LIBFILTER_RANGE, m_range);
    DDX_Slot(dx, IDC_LIBFILTER_FIRST_SLOT, m_firstSlot);
    DDX_Slot(dx, IDC_LIBFILTER_LAST_SLOT, m_lastSlot);
    // Equal slots pass, so a range may hold a single slot. For first 10 and last 5 the check
    // against 11 to 32767 is bound to fail, which reports the error and ends the exchange. It
    // stands right after the exchange of the last slot so that the failure points to that field.
    if (dx->m_bSaveAndValidate && m_range && m_lastSlot < m_firstSlot) {
        DDV_MinMaxInt(dx, m_lastSlot, m_firstSlot + 1, kMaxSlot);
    }
    DDX_FilterText(dx, IDC_LIBFILTER_BY_POOL, m_byPool, IDC_LIBFILTER_POOL, m_pool);
    DDX_FilterText(dx, IDC_LIBFILTER_BY_BAR_CODE, m_byBarCode, IDC_LIBFILTER_BAR_CODE, m_barCode);
    DDX_Check(dx, IDC_LIBFILTER_WRITE_PROTECTED, m_showWriteProtected);
}

BOOL CDTOptDevicesPage::OnInitDialog() {
    CDTPage::OnInitDialog();
    for (const int spin : {IDC_LIBFILTER_FIRST_SPIN, IDC_LIBFILTER_LAST_SPIN}) {
        SendDlgItemMessage(spin, UDM_SETRANGE32, 0, kMaxSlot);
    }
    UpdateControls();
    return CreateTips(TipKind::Table, kTips);
}

void CDTOptDevicesPage::Filter2Fields() {
    m_hideEmpty = m_filter.empty != 0;
    m_blankMedia = m_filter.blankMedia != 0;
    m_range = m_filter.range != 0;
    m_firstSlot = m_filter.slotNo1;
    m_lastSlot = m_filter.slotNo2;
    m_pool = m_filter.sMediaPool;
    // The check box follows from the text and not from bMediaPool. A pool text equal to kAny
    // therefore comes back unticked; the bar code works the same way.
    m_byPool = m_pool != DMFilterStruct::kAny;
    m_barCode = m_filter.sBarCode;
    m_byBarCode = m_barCode != DMFilterStruct::kAny;
}

void CDTOptDevicesPage::Fields2Filter() {
    m_filter.empty = m_hideEmpty;
    m_filter.blankMedia = m_blankMedia;
    m_filter.range = m_range;
    // Slots are dropped when the range is off: 5 to 9 with the box unticked is stored as 0 and 0,
    // and Filter2Fields would bring back zeros.
    m_filter.slotNo1 = m_range ? static_cast<int>(m_firstSlot) : 0;
    m_filter.slotNo2 = m_range ? static_cast<int>(m_lastSlot) : 0;
    m_filter.bMediaPool = m_byPool;
    m_filter.sMediaPool = m_byPool ? m_pool : CString(DMFilterStruct::kAny);
    m_filter.bBarCode = m_byBarCode;
    m_filter.sBarCode = m_byBarCode ? m_barCode : CString(DMFilterStruct::kAny);
}

void CDTOptDevicesPage::UpdateControls() {
    if (m_enabled) {
        // Uses the fields and not the boxes, because the boxes are filled only by the UpdateData
        // call at the end.
        EnableControls(IDC_LIBFILTER_BY_BAR_CODE, m_byBarCode);
        EnableControls(IDC_LIBFILTER_BY_POOL, m_byPool);
        EnableControls(IDC_LIBFILTER_RANGE, m_range);
    } else {
        disableLibraryFilter();
    }
    UpdateData(FALSE);
}

void CDTOptDevicesPage::EnableControls(UINT checkId, BOOL on) {
    // OnCheckChange passes the id of whichever box was clicked; a box without dependent controls
    // matches none of these tests.
    if (checkId == IDC_LIBFILTER_BY_BAR_CODE) EnableDlgItems({IDC_LIBFILTER_BAR_CODE}, on);
    if (checkId == IDC_LIBFILTER_BY_POOL) EnableDlgItems({IDC_LIBFILTER_POOL}, on);
    if (checkId == IDC_LIBFILTER_RANGE) {
        EnableDlgItems(
            {IDC_LIBFILTER_FIRST_SLOT, IDC_LIBFILTER_FIRST_SPIN, IDC_LIBFILTER_LAST_SLOT, IDC_LIBFILTER_LAST_SPIN}, on);
    }
}

void CDTOptDevicesPage::disableLibraryFilter() {
    // Visits the direct children of the page, so labels and the clear and save buttons are
    // disabled along with the fields.
    for (HWND control = ::GetWindow(m_hWnd, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        ::EnableWindow(control, ::GetDlgCtrlID(control) == IDC_LIBFILTER_WRITE_PROTECTED);
    }
}

void CDTOptDevicesPage::OnCheckChange(UINT id) {
    // Asks the control itself, since the click has not yet reached the field.
    EnableControls(id, IsChecked(*this, static_cast<int>(id)));
    SetModified();
}

void CDTOptDevicesPage::OnChange(UINT /*id*/) {
    SetModified();
}

void CDTOptDevicesPage::OnClear() {
    // UpdateControls writes the fields over the controls, so without this line a tick that was not
    // yet saved would be lost.
    m_showWriteProtected = IsChecked(*this, IDC_LIBFILTER_WRITE_PROTECTED);  // no part of the filter
    m_filter.FromString("");
    Filter2Fields();
    UpdateControls();
    SetModified();
}

void CDTOptDevicesPage::OnSaveAsDefault() {
    if (!UpdateData(TRUE)) return;
    // Changes only the page's own copy; the caller's filter has to wait for OK.
    Fields2Filter();
    ksSetDefaultLibraryFilter(m_filter.ToString());
}

void CDTOptDevicesPage::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Without a caller's filter, only the switch for write-protected media is saved.
    if (m_callerFilter) {
        Fields2Filter();
        *m_callerFilter = m_filter;
        TellActiveFrame(m_callerFilter);
    }
    ksSetShowWriteProtected(m_showWriteProtected != 0);
    CDTPage::OnOK();
}
