/*
 * Shows the rows of the selected object in a list with an optional caption strip above it.
 * OnInitialUpdate sets the list up once and takes the display filter from the manager window; the
 * caption is created when its text first arrives, and LayOut divides the client area between the
 * two. Selecting a row stores its command states, from which the menu and toolbar updates are
 * answered. SelectByName and GetCurrentInfo translate between rows and media, sharing one text
 * that stands for any medium.
 */
#include "DT/devviews/views/DeviceListView.h"

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceImages.h"
#include "DT/devviews/views/ViewIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/DMFilterStruct.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/DeviceIds.h"
#include "DT/platform/MgrWnd.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

constexpr int kNameColumnWidth = 200;
// Room for a large icon and its label, which holds a day of the week on a line of its own; the system's own room grows
// more slowly than the text at higher densities.
constexpr SIZE kIconSpacing = {90, 75};
constexpr UINT kCaptionId = 4001;
constexpr int kCaptionHeight = 18;
constexpr COLORREF kCaptionBackground = RGB(0x66, 0x99, 0x66);
constexpr COLORREF kCaptionText = RGB(255, 255, 255);

}  // namespace

IMPLEMENT_DYNCREATE(CDMListView, CKSListView)

BEGIN_MESSAGE_MAP(CDMListView, CKSListView)
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &CDMListView::OnObjectSelected)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DM_GROUP_CONFIG, ID_DM_INVENTORY, &CDMListView::OnUpdateDMCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DM_REBUILD, ID_DM_OFFLINE, &CDMListView::OnUpdateDMCommand)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDMListView::CDMListView()
    : m_smallImages(GetSharedImageList(DeviceImageSize::Small)),
      m_largeImages(GetSharedImageList(DeviceImageSize::Large)) {}

CDMListView::~CDMListView() = default;

void CDMListView::OnInitialUpdate() {
    CKSListView::OnInitialUpdate();
    // The splitter that made the view and the frame around it may each send the initial update.
    if (m_list.GetColumnCount() == 0) {
        m_list.SetImageList(m_smallImages.get(), LVSIL_SMALL);
        m_list.SetImageList(m_largeImages.get(), LVSIL_NORMAL);
        m_list.SetHeaderImageList();
        m_list.InsertColumn(0, LoadText(IDS_DEVICE_LIST_NAME), LVCFMT_LEFT, ScaleForDpi(kNameColumnWidth, m_hWnd));
        m_list.EnableSort(TRUE);
        m_list.SetViewType(LVS_LIST);
        m_list.ModifyStyle(0, LVS_SINGLESEL);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        const CSize spacing = ScaleForDpi(kIconSpacing, m_hWnd);
        ListView_SetIconSpacing(m_list.m_hWnd, spacing.cx, spacing.cy);
    }
    // Stays outside the block above, so a repeated initial update still picks up the manager's
    // present filter.
    UpdateFilterText();
}

void CDMListView::UpdateFilterText() {
    const CKSMgrWnd* manager = CKSMgrWnd::Containing(this);
    // Without a manager window or a filter, the filter text and the caption are left as they are,
    // and no caption is created here.
    if (const DMFilterStruct* filter = manager ? manager->GetDMFilter() : nullptr) {
        SetFilterText(filter->ToString());
        SetCaptionText(filter->GetDescription());
    }
}

void CDMListView::SetCaptionText(const CString& text) {
    if (!m_caption.GetSafeHwnd()) {
        // When creation fails the text is dropped, and the next call tries again because there is
        // still no window.
        if (!m_caption.Create("", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(), this, kCaptionId)) return;
        m_caption.SetBkColor(kCaptionBackground);
        m_caption.SetTextColor(kCaptionText);
        m_caption.SetFontWeight(FW_BOLD);
        // Has to follow the creation, since ShowCaption does nothing without a caption window. The
        // strip starts out visible only if the server supports changers.
        ShowCaption(dmGetChangerSupport(ksGetMDIChildHost(this)));
    }
    m_caption.SetWindowText(text);
}

void CDMListView::ShowCaption(BOOL show) {
    if (!m_caption.GetSafeHwnd()) return;
    m_captionShown = show;
    LayOut();
    m_caption.Invalidate();
}

void CDMListView::OnSize(UINT, int, int) {
    // The base handling comes first, so that LayOut has the last word on where the list and the
    // caption lie.
    Default();
    LayOut();
}

void CDMListView::LayOut() {
    CRect client;
    GetClientRect(&client);
    const int top = m_captionShown ? ScaleForDpi(kCaptionHeight, m_hWnd) : 0;
    // Keeps the height from turning negative in a very low window: with a caption of 18, a client
    // height of 100 leaves 82 for the list, while a height of 10 is passed on whole.
    const int height = client.Height() > top ? client.Height() - top : client.Height();
    if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, top, client.Width(), height);
    if (m_caption.GetSafeHwnd()) m_caption.MoveWindow(0, 0, m_captionShown ? client.Width() : 0, top);
}

BOOL CDMListView::OnObjectSelected(UINT id, NMHDR* header, LRESULT* result) {
    const auto& packet = *reinterpret_cast<NMOBJECTSELECTED*>(header);
    if (header->hwndFrom == m_list.GetSafeHwnd() && packet.action == ObjectAction::Selected) {
        // The states are fetched once per selection and kept, so the command updates need not ask
        // the provider. A fresh object leaves nothing behind from the row selected before.
        m_commandStates = std::make_unique<CCommandState>();
        m_list.GetSelectedCommandStates(m_commandStates.get());
    }
    // The base class gets the notification in either case, also when it comes from another window
    // or reports another action.
    return CKSListView::OnObjectSelected(id, header, result);
}

// The states describe the row selected last, so they count only while a row is selected.
const CCommandState* CDMListView::FindCommandState(UINT id) const {
    const bool described = m_commandStates && m_list.GetSelectedCount() > 0;
    return described ? m_commandStates->Find(id) : nullptr;
}

void CDMListView::OnUpdateDMCommand(CCmdUI* ui) {
    const CCommandState* command = FindCommandState(ui->m_nID);
    // A command that the selected row does not know is disabled, and its check mark is left
    // untouched.
    ui->Enable(command && !(command->state & MF_GRAYED));
    if (command) ui->SetCheck((command->state & MF_CHECKED) != 0);
}

void CDMListView::SelectByName(const CString& name, DWORD randomId, DWORD sequence) {
    // This is the text that GetCurrentInfo returns when no row is selected, so its result can be
    // handed back here.
    const bool any = name == LoadText(IDS_DM_ANY_NAME);
    int row = any ? -1 : FindRowByText(name);
    if (row < 0 && !any) row = FindRowByMedium(name, randomId, sequence);
    if (row < 0) {
        // Any medium, or one that has left the group: no row may stand in for it.
        m_list.MarkNoRowOnFocus();
        return;
    }
    m_list.SelectRow(row);
    SetFocus();
}

int CDMListView::FindRowByText(const CString& text) const {
    for (int row = 0, count = m_list.GetItemCount(); row < count; ++row) {
        if (m_list.GetRowName(row).CompareNoCase(text) == 0) return row;
    }
    return -1;
}

// A library shows its media as "Slot 3: NAME", and the media of one set share their name.
int CDMListView::FindRowByMedium(const CString& name, DWORD randomId, DWORD sequence) const {
    // An empty name would match the end of every row's text and send each row to the provider.
    if (name.IsEmpty()) return -1;
    int firstNamed = -1;
    for (int row = 0, count = m_list.GetItemCount(); row < count; ++row) {
        // The text spares asking the provider about every slot.
        if (m_list.GetRowName(row).Right(name.GetLength()).CompareNoCase(name) != 0) continue;
        DMObjectKey key;
        CString path;
        if (!m_list.BuildObjectKey(row, key, path)) continue;

        CString group;
        CString medium;
        DWORD rowId = 0;
        DWORD rowSequence = 0;
        ProviderObject(key, path).ReadMedium(group, medium, &rowId, &rowSequence, nullptr);
        if (medium.CompareNoCase(name) != 0) continue;
        // Name and both numbers must agree to end the search. If rows 2 and 5 bear the name and 5
        // has the numbers, 5 is returned; if neither has them, row 2 is.
        if (rowId == randomId && rowSequence == sequence) return row;
        if (firstNamed < 0) firstNamed = row;
    }
    return firstNamed;
}

BOOL CDMListView::GetCurrentInfo(CString& group, CString& medium, DWORD* randomId, DWORD* sequence,
                                 DMGenericTapeInfo* info) {
    group.Empty();
    medium = LoadText(IDS_DM_ANY_NAME);
    // On this way out the group is empty, the medium has the text for any, and the numbers and
    // info are not written.
    if (m_list.GetSelectedCount() == 0) return FALSE;

    const ProviderObject object = m_list.SelectedObject();
    object.ReadMedium(group, medium, randomId, sequence, info);
    if (info) object.ReadDeviceIndex(*info);
    return TRUE;
}
