// How a provider offers and runs the commands of its current object.

#include <algorithm>
#include <array>

#include "DT/devviews/providers/InterfacePtr.h"
#include "DT/devviews/providers/Provider.h"
#include "DT/devviews/providers/ProviderIds.h"
#include "DT/platform/DMDevices.h"
#include "DT/platform/DeviceIds.h"
#include "framework/ScopeExit.h"

namespace {

struct DeviceCommand {
    UINT id;
    UINT text;  // 0: it runs when asked, but no menu offers it.
    BOOL (CDMObject::*operation)(TSIHANDLE* handle);
};

constexpr DeviceCommand kCommands[] = {
    {ID_DM_GROUP_CONFIG, IDS_DM_GROUP_CONFIG, nullptr},
    {ID_DM_FORMAT, IDS_DM_FORMAT, &CDMObject::Format},
    {ID_DM_ERASE, IDS_DM_ERASE, &CDMObject::Erase},
    {ID_DM_COPY, IDS_DM_COPY, &CDMObject::Copy},
    {ID_DM_COMPARE, IDS_DM_COMPARE, &CDMObject::Compare},
    {ID_DM_RETENSION, IDS_DM_RETENSION, &CDMObject::Retension},
    {ID_DM_COMPRESSION, IDS_DM_COMPRESSION, &CDMObject::Compression},
    {ID_DM_EJECT, IDS_DM_EJECT, &CDMObject::Eject},
    {ID_DM_LOAD, IDS_DM_LOAD, &CDMObject::Load},
    {ID_DM_REBUILD, IDS_DM_REBUILD, &CDMObject::ReBuild},
    {ID_DM_INVENTORY, IDS_DM_INVENTORY, &CDMObject::Inventory},
    {ID_DM_MOUNT, IDS_DM_MOUNT, &CDMObject::Mount},
    {ID_DM_IMPORT, IDS_DM_IMPORT, &CDMObject::Import},
    {ID_DM_CLEAN, IDS_DM_CLEAN, &CDMObject::Clean},
    {ID_DM_OFFLINE, IDS_DM_OFFLINE, &CDMObject::TurnOffline},
    {ID_DM_ONLINE, IDS_DM_ONLINE, &CDMObject::TurnOnline},
    {ID_DM_POOL, 0, &CDMObject::Pool},
};

bool IsKnown(const DeviceCommand& command, bool switchesDevices) {
    return switchesDevices || (command.id != ID_DM_OFFLINE && command.id != ID_DM_ONLINE);
}

bool IsNotification(int code, UINT notification) {
    return code == static_cast<int>(MAKELONG(notification, WM_NOTIFY));
}

}  // namespace

std::vector<PM_STRUCT> CDMProvider::MenuTable(bool switchesDevices) {
    std::vector<PM_STRUCT> table;
    for (const DeviceCommand& command : kCommands) {
        if (command.text != 0 && IsKnown(command, switchesDevices)) table.push_back({0, command.text, command.id, 0});
    }
    table.push_back({PMF_END, 0, 0, 0});
    return table;
}

BEGIN_MESSAGE_MAP(CDMProvider, CCmdTarget)
    ON_NOTIFY_EX(DTN_FILL_CONTEXT_MENU, 0, &CDMProvider::OnFillContextMenu)
    ON_NOTIFY_EX(DTN_MENU_ITEM_STATE, 0, &CDMProvider::OnMenuItemState)
END_MESSAGE_MAP()

BOOL CDMProvider::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    CDMObject* object = GetCurrentObject();
    if (object && IsNotification(code, DTN_MENU_ITEM_STATE) && object->OnCmdMsg(id, code, extra, info)) return TRUE;
    return CCmdTarget::OnCmdMsg(id, code, extra, info);
}

BOOL CDMProvider::OnFillContextMenu(UINT /*id*/, NMHDR* packet, LRESULT* /*result*/) {
    BuildPMPopupMenu(reinterpret_cast<NMFILLCONTEXTMENU*>(packet)->menu, m_traits.menu->data(), this);
    return TRUE;
}

BOOL CDMProvider::OnMenuItemState(UINT /*id*/, NMHDR* packet, LRESULT* /*result*/) {
    PM_STRUCT* row = reinterpret_cast<NMMENUITEMSTATE*>(packet)->row;
    if (!row || (m_link.Handle() && row->command == ID_DM_GROUP_CONFIG)) return TRUE;

    const CDMObject* object = GetCurrentObject();
    if (!m_link.Handle() || !object) {
        row->flags |= PMF_SKIP;
    } else if (IsGreyed(row->command, *object)) {
        row->flags |= MF_GRAYED;
    }
    return TRUE;
}

bool CDMProvider::IsChangerOrSlot(const CDMObject& object) {
    return dynamic_cast<const CDMChgDev*>(&object) || dynamic_cast<const CDMSlot*>(&object) ||
           dynamic_cast<const CDMSlotSet*>(&object);
}

HRESULT CDMProvider::GetCommandStates(CCommandState* head) {
    CChainPopupMenu menu;
    NMFILLCONTEXTMENU packet;
    packet.menu = &menu;
    RouteNotify(packet.hdr);
    dmUpdateMenu(&menu, m_link.Server());

    CCommandState* record = head;
    const int count = menu.GetMenuItemCount();
    for (int position = 0; position < count; ++position) {
        if (position > 0) {
            record->next = std::make_unique<CCommandState>();
            record = record->next.get();
        }
        record->id = static_cast<int>(menu.GetMenuItemID(position));
        record->reserved = -1;
        record->state = menu.GetMenuState(position, MF_BYPOSITION);
        record->text = menu.GetMenuString(position, MF_BYPOSITION);
    }
    return S_OK;
}

HRESULT CDMProvider::ExecuteCommand(UINT id, CWnd* /*caller*/) {
    const auto* command = std::ranges::find(kCommands, id, &DeviceCommand::id);
    if (command == std::end(kCommands) || !IsKnown(*command, m_traits.switchesDevices) || !m_link.Handle()) return S_OK;

    const InterfacePtr<IDTObjectProvider> self(this);
    const ScopedValue running(m_commandRunning, true);
    if (id == ID_DM_GROUP_CONFIG) {
        dmGrpConfig(m_link.Handle());
    } else if (CDMObject* object = GetCurrentObject()) {
        (object->*command->operation)(m_link.Handle());
    }
    return S_OK;
}
