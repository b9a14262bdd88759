/*
 * Reads objects, their commands and their children from a provider, and reports a view's selection
 * to the frame around it. A provider works on one current key at a time: ReadChildren sets the
 * key, filters, enumerates and then releases it, while ProviderObject asks about the object its
 * provider was opened on. A call that fails turns into false or an empty variant, so callers go on
 * with the values they had.
 */
#include "DT/devviews/views/ProviderAccess.h"

#include <optional>

#include "DT/devviews/views/ViewIds.h"
#include "DT/platform/DMObject.h"
#include "DT/platform/DeviceIds.h"
#include "DT/platform/Progress.h"
#include "DT/platform/Tools.h"
#include "framework/Menu.h"
#include "framework/Registry.h"
#include "framework/Resources.h"
#include "framework/frames/SplitterWnd.h"

namespace {

// Counts the children of an enumeration in the console's progress window.
class FillProgress {
public:
    FillProgress(CWnd* parent, IDTObjectProvider& provider) : m_window(parent, TRUE) {
        const CString name = kPropertyTotalItems;
        DMProperty total;
        if (SUCCEEDED(provider.GetProperty(&name, &total)) && total.value.vt == VT_I4) {
            m_window.SetRange(0, total.value.lVal);
        }
    }

    // False once the user has cancelled.
    bool Step() {
        // With a known total the window moves on at every child, but the text is built only for
        // each hundredth. Without a total, children 1 to 99 return true without touching the
        // window, and child 100 is the first that can show progress or notice a cancel.
        const bool announce = ++m_count % kChildrenPerText == 0;
        const CString text = announce ? FormatText(IDS_OBJECTS_READ, m_count) : CString();
        if (m_window.HasRange()) return m_window.OffsetPos(m_count, text, kTenthsBeforeShowing);
        return !announce || m_window.StepIt(kTenthsBeforeShowing, text, 0);
    }

private:
    static constexpr int kChildrenPerText = 100;
    static constexpr int kTenthsBeforeShowing = 5;

    CWait m_window;
    int m_count = 0;
};

void SetItemsFilter(IDTObjectProvider& provider, const CString& filter) {
    const CString topLevel;
    DMProperty property;
    property.name = kPropertyItemsFilter;
    property.value = DMVariant::FromText(filter);
    provider.SetProperty(&topLevel, &property);
}

// A variant of another type, including the empty one from a failed GetProperty, leaves the target
// untouched. ReadMedium relies on this to keep the caller's values.
void Take(const DMVariant& value, CString& text) {
    if (value.vt == VT_BSTR) text = value.Text();
}

void Take(const DMVariant& value, DWORD& number) {
    if (value.vt == VT_UI4) number = value.ulVal;
}

}  // namespace

bool ProviderObject::GetCommandStates(CCommandState& head) const {
    const auto commands = m_provider.Query<IDTCommandProvider>();
    // Only S_OK counts, so a provider that answers S_FALSE has no commands to show. ExecuteCommand
    // accepts any success code.
    return commands && commands->GetCommandStates(&head) == S_OK;
}

bool ProviderObject::ExecuteCommand(UINT id, CWnd* caller) const {
    const auto commands = m_provider.Query<IDTCommandProvider>();
    return commands && SUCCEEDED(commands->ExecuteCommand(id, caller));
}

void ProviderObject::AppendProviderCommands(CMenu& menu) const {
    constexpr UINT kNoSuchItem = static_cast<UINT>(-1);
    CCommandState head;
    // The states are fetched first, so an object without commands neither creates a menu nor
    // changes the one passed in.
    if (!GetCommandStates(head) || (!menu.GetSafeHmenu() && !menu.CreatePopupMenu())) return;

    bool appended = false;
    for (const CCommandState* command = &head; command; command = command->next.get()) {
        if (command->id == CCommandState::kNoCommand || command->state == kNoSuchItem) continue;
        // The mask lets through only greyed, disabled and checked. Other bits would change how
        // AppendMenu reads the id and the text.
        menu.AppendMenu(command->state & (MF_GRAYED | MF_DISABLED | MF_CHECKED), command->id, command->text);
        appended = true;
    }
    if (appended) menu.AppendMenu(MF_SEPARATOR);
}

DMVariant ProviderObject::GetProperty(UINT nameId) const {
    const CString name = LoadText(nameId);
    DMProperty property;
    if (!m_provider || FAILED(m_provider->GetProperty(&name, &property))) return {};
    return std::move(property.value);
}

void ProviderObject::ReadMedium(CString& group, CString& medium, DWORD* randomId, DWORD* sequence,
                                DMGenericTapeInfo* info) const {
    Take(GetProperty(IDS_DMPROP_GROUP), group);
    Take(GetProperty(IDS_DMPROP_MEDIA_NAME), medium);
    if (randomId) Take(GetProperty(IDS_DMPROP_RANDOM_ID), *randomId);
    if (sequence) Take(GetProperty(IDS_DMPROP_SEQUENCE), *sequence);
    if (!info) return;

    // Device objects give the media kind in either width.
    const DMVariant kind = GetProperty(IDS_DMPROP_MEDIA_KIND);
    if (kind.vt == VT_UI2) info->mediaKind = kind.uiVal;
    // Only the low word is kept: 0x00010002 gives 2.
    if (kind.vt == VT_UI4) info->mediaKind = LOWORD(kind.ulVal);
    Take(GetProperty(IDS_DMPROP_TAPE_FLAGS), info->tapeFlags);
    Take(GetProperty(IDS_DMPROP_POOL), info->pool);
    if (const DMVariant slot = GetProperty(IDS_DMPROP_SLOT); slot.vt == VT_I4) info->slot = slot.lVal;
    if (const DMVariant flag = GetProperty(IDS_DMPROP_WRITE_PROTECTED); flag.vt == VT_BOOL) {
        info->writeProtected = flag.boolVal;
    }
}

void ProviderObject::ReadDeviceIndex(DMGenericTapeInfo& info) const {
    Take(GetProperty(IDS_DMPROP_DEVICE_INDEX), info.deviceIndex);
}

void ReadChildren(IDTObjectProvider& provider, const CString& path, const CString& filter, CWnd* progressParent,
                  const std::function<void(const ProviderChild&)>& visit) {
    // The key must be set before the progress window is made, since its constructor asks the
    // provider for the total of the current key.
    provider.SetKey(&path);
    std::optional<FillProgress> progress;
    if (progressParent) progress.emplace(progressParent, provider);
    SetItemsFilter(provider, filter);

    ProviderChild child;
    // Anything but S_OK ends the enumeration, so a failure looks like the end of the children. The
    // cursor is carried from one call to the next, while the item is cleared in between.
    for (DWORD index = 0; provider.EnumChild(index, &child.item, &child.cursor) == S_OK; ++index) {
        visit(child);
        // The child has been visited already when a cancel is noticed, so the caller keeps a
        // partial result. Leaving by break still reaches ReleaseKey.
        if (progress && !progress->Step()) break;
        child.item = {};
    }
    provider.ReleaseKey(&path);
}

CString JoinObjectPath(const CString& first, const CString& second) {
    return first.IsEmpty() || second.IsEmpty() ? first + second : first + "\\" + second;
}

COLORREF TextColorOf(const DMProviderItem& child) {
    // The high word of the state holds the availability code; the low word plays no part here.
    return HIWORD(child.state) == kObjectUnavailable ? ::GetSysColor(COLOR_GRAYTEXT) : kDefaultTextColor;
}

bool GetShowFileSetting(HKEY hive) {
    const RegKey key = RegKey::Open(hive, CString(VHToolGetProductRegRoot()) + "\\Base\\KSMgr");
    return key.ReadNumber("ShowFile") == 1u;
}

CWnd* GetNotifyFrame(const CWnd& window) {
    CWnd* frame = window.GetParent();
    while (dynamic_cast<CSplitterWnd*>(frame)) frame = frame->GetParent();
    // The cast of a null parent fails too, so the loop also ends at a window without a parent, and
    // the result is null.
    return frame;
}

void ReportObject(const CWnd& sender, NMOBJECTSELECTED packet) {
    // The packet is a copy, so replacing its header leaves the caller's notification as it was.
    packet.hdr = {sender.GetSafeHwnd(), 0, DTN_OBJECT_SELECTED};
    if (CWnd* frame = GetNotifyFrame(sender)) frame->RouteNotify(packet.hdr);
}

bool IsProviderCommandsRow(const PM_STRUCT& row) {
    return (row.flags & PMF_OWNER_ITEMS) && row.text == IDS_OBJECT_COMMANDS && row.command == 0;
}

CPoint MessagePointIn(const CWnd& window) {
    const DWORD position = ::GetMessagePos();
    // The two halves are signed: on a monitor left of the primary one, a low word of 0xFFF6 means
    // x = -10, not 65526.
    const POINTS onScreen = MAKEPOINTS(position);
    CPoint point(onScreen.x, onScreen.y);
    window.ScreenToClient(&point);
    return point;
}

void KeepDisabledMenuItem(CCmdUI& ui) {
    if (ui.m_pMenu && (ui.m_pMenu->GetMenuState(ui.m_nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))) ui.Enable(FALSE);
    ui.ContinueRouting();
}
