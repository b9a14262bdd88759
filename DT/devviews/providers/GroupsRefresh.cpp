// Keeps the group tree current while asking the tape server for as little as possible.

#include "DT/devviews/providers/GroupsProvider.h"
#include "DT/devviews/providers/ProviderLog.h"

namespace {

CDMMedia& MediaOf(const CProviderNode& slot) {
    return static_cast<CDMMedia&>(slot.Object());
}

}  // namespace

void CGroupsProvider::ListenForSlotUpdates() {
    CDMProvider::ListenForSlotUpdates();
    if (!IsListening()) return;
    // Nothing signals a tape that moved between the build and the registration.
    const DWORD now = dmGetTETimeStamp(m_link.Handle(), m_link.Type(), FALSE);
    for (const WORD id : m_devices.ChangerIds()) {
        const CDMDevice* changer = m_devices.GetDevice(id);
        if (changer && (now == 0 || changer->GetTimeStamp() != now)) m_changersBehind.insert(id);
    }
}

bool CGroupsProvider::RefreshTree(WORD mode) {
    TSIHANDLE* current = ksGetTsiHandle(m_link.Server());
    DebugLog("SlotsUpdate  :  CGroupsProvider::RefreshTree is called\n");
    const bool wentDown = m_link.Handle() && !current;
    const bool asked = (mode & kRefreshRebuild) != 0;
    const bool cameUp = !m_link.Handle() && current && !asked;
    if (wentDown || cameUp) {
        Rebuild();
        DebugLog("SlotsUpdate  :  CGroupsProvider::RefreshTree calls SetupCB, because TE %s\n",
                 wentDown ? "went DOWN" : "SUPPOSEDLY went UP");
        ListenForSlotUpdates();
        return true;
    }

    if (!asked) {
        m_link.Adopt(current);
        if (!current) return false;
        if (!NeedsRebuild()) return RefreshInPlace();
    }
    Rebuild();
    return true;
}

bool CGroupsProvider::RefreshInPlace() {
    if (GroupCountChanged()) {
        AnnounceStructureChange();
        return true;
    }
    if (SharesSlots()) m_sharedSlots.LoadConfiguration(*m_link.Handle());
    if (!UpdateChangers()) {
        // The server shows other slots than the tree holds: only a build puts each tape under its own slot.
        Rebuild();
        return true;
    }

    const DMUpdate update = UpdateObjects();
    if (update == DMUpdate::StructureChanged) {
        AnnounceStructureChange();
    } else if (m_link.Type() == ServerType::NetWare) {
        m_devices.RefreshDriveTapes();
    }
    return update != DMUpdate::Unchanged;
}

bool CGroupsProvider::GroupCountChanged() const {
    const auto count = ReadGroupCount(*m_link.Handle());
    return count && *count != m_groupCount;
}

DMUpdate CGroupsProvider::UpdateObjects() {
    DMUpdate overall = DMUpdate::Unchanged;
    for (CProviderNode* node : m_nodes.InOrder()) {
        const DMUpdate update = UpdateNode(*node);
        if (update == DMUpdate::Unchanged) continue;
        if (update == DMUpdate::StructureChanged) return update;
        // A drive's new tape may sort elsewhere, or bear the name of its neighbour's.
        if (!m_nodes.Resort(*node, node->Object().GetName())) {
            Rebuild();
            return DMUpdate::Changed;
        }
        overall = DMUpdate::Changed;
    }
    return overall;
}

// Returns false as soon as a changer's slots are no longer those of the tree.
bool CGroupsProvider::UpdateChangers() {
    // Taken before any slot is read: a signal that comes meanwhile is left for the next refresh.
    const bool signalled = m_SlotUpdated.exchange(0) != 0;
    for (const WORD id : m_devices.ChangerIds()) {
        CDMDevice* changer = m_devices.GetDevice(id);
        if (!changer) continue;
        if (IsListening() && !signalled && !m_changersBehind.contains(id)) {
            DebugLog("SlotsUpdate  :  CGroupsProvider::RefreshTree SKIPS UpdateSlots\n");
            continue;
        }
        DebugLog("SlotsUpdate  :  CGroupsProvider::RefreshTree CALLS UpdateSlots\n");
        const SlotUpdate update = changer->GetTimeStamp() != 0 ? UpdateSlotsTimestamped(id, *changer) : UpdateSlots(id);
        if (update == SlotUpdate::SlotNotFound) return false;
        if (update == SlotUpdate::Complete) {
            m_changersBehind.erase(id);
        } else {
            m_changersBehind.insert(id);
        }
    }
    return true;
}

// The changer's next slot node in a group. Slots come first in a group, those of one changer together.
CProviderNode* CGroupsProvider::NextSlot(const GroupIndexEntry& entry, const CProviderNode* after, WORD changerId) {
    for (CProviderNode* node = entry.node->ChildAfter(after); node; node = entry.node->ChildAfter(node)) {
        const auto* media = dynamic_cast<const CDMMedia*>(&node->Object());
        if (!media || !media->IsInLibrary()) break;
        if (media->GetDevID() == changerId) return node;
    }
    return nullptr;
}

// The changer's slot node of that number in a group, looked for from the group's mark on.
CProviderNode* CGroupsProvider::FindSlot(const GroupIndexEntry& entry, WORD slotNo, WORD changerId) {
    CProviderNode* node = NextSlot(entry, entry.mark, changerId);
    while (node && MediaOf(*node).GetRecordSlotNo() != slotNo) node = NextSlot(entry, node, changerId);
    return node;
}

// Reads every slot, each record for the node of its own slot. A record without a node, or a node passed over, means
// that the server shows other slots than the tree holds; a page that could not be read tells nothing of that.
CGroupsProvider::SlotUpdate CGroupsProvider::UpdateSlots(WORD id) {
    if (SharesSlots() && !SelectSharedChanger(id)) return SlotUpdate::Incomplete;
    const auto changer = ReadDevice(*m_link.Handle(), id);
    if (!changer) return SlotUpdate::Incomplete;

    ResetGroupMarks();
    bool complete = changer.IsSound();
    bool inStep = true;
    for (const SlotRange range : SlotRange::Covering(changer->slotCount)) {
        auto page = ReadSlots(*m_link.Handle(), id, range);
        complete &= page.IsSound();
        std::vector<CDMMedia*> updated(page->size());
        for (const auto [index, entry] : GroupSlots(page.record, range.first, *changer)) {
            const _TSI_SLOT_INFO_EX& slot = page.record[index];
            CProviderNode* node = FindSlot(*entry, slot.slotNo, id);
            if (page.IsSound() && (!node || node != NextSlot(*entry, entry->mark, id))) inStep = false;
            if (!node) continue;
            entry->mark = node;
            CDMMedia& media = *(updated[index] = &MediaOf(*node));
            media.SetData(slot.tape, slot.flags);
            LogSlot(media, slot);
            if (SharesSlots()) media.GetMediaHistory(m_link.Server(), m_link.Type());
        }
        FetchMediaHistory(updated);
        if (!page.IsSound()) PassOverSlots(id, range.End());
    }
    // Slots left after the last record of their group got none.
    if (changer.IsSound()) {
        inStep &= std::ranges::none_of(
            m_groupIndex, [&](const auto& group) { return NextSlot(group.second, group.second.mark, id) != nullptr; });
    }
    if (!inStep) return SlotUpdate::SlotNotFound;
    return complete ? SlotUpdate::Complete : SlotUpdate::Incomplete;
}

// Keeps records and nodes in step when a page is missing.
void CGroupsProvider::PassOverSlots(WORD id, int end) {
    for (auto& [name, entry] : m_groupIndex) {
        while (CProviderNode* node = NextSlot(entry, entry.mark, id)) {
            const CDMMedia& media = MediaOf(*node);
            if (dmGetTsiSlotNo(media.GetSlotNo(), media.GetChangerType()) >= end) break;
            entry.mark = node;
        }
    }
}

// The stamp moves on only when every change since the old one is in the tree.
CGroupsProvider::SlotUpdate CGroupsProvider::UpdateSlotsTimestamped(WORD id, CDMDevice& changer) {
    const auto record = ReadDevice(*m_link.Handle(), id);
    if (!record.IsSound()) return SlotUpdate::Incomplete;
    const DWORD newStamp = dmGetTETimeStamp(m_link.Handle(), m_link.Type(), FALSE);

    SlotUpdate update = ApplyChangedSlots(id, *record, changer.GetTimeStamp());
    if (update == SlotUpdate::SlotNotFound) update = UpdateSlots(id);
    if (update == SlotUpdate::Complete && newStamp != 0) changer.SetTimeStamp(newStamp);
    return update;
}

CGroupsProvider::SlotUpdate CGroupsProvider::ApplyChangedSlots(WORD id, const DeviceRecord& changer, DWORD stamp) {
    DebugLog("TIMESTAMPED_SLOTUPDATE: request changes since %d\n", stamp);
    ResetGroupMarks();
    SlotUpdate update = SlotUpdate::Complete;
    for (SlotRange range = SlotRange::From(0, changer.slotCount); range.size > 0;) {
        auto page = ReadChangedSlots(*m_link.Handle(), id, range, stamp);
        DebugLog("TIMESTAMPED_SLOTUPDATE: %d slots updated (requested %d)\n", page->size(), range.size);
        int next = range.End();
        if (!page.IsSound()) {
            update = SlotUpdate::Incomplete;
        } else if (!ApplyChangedPage(id, changer, page.record)) {
            return SlotUpdate::SlotNotFound;
        } else if (std::ssize(*page) < range.size) {
            break;
        } else {
            next = std::max(next, page->back().slotNo + 1);
        }
        range = SlotRange::From(next, changer.slotCount);
    }
    return update;
}

bool CGroupsProvider::ApplyChangedPage(WORD id, const DeviceRecord& changer, SlotPage& page) {
    std::vector<CDMMedia*> updated(page.size());
    for (const auto [index, entry] : GroupSlots(page, 0, changer)) {
        const _TSI_SLOT_INFO_EX& slot = page[index];
        CProviderNode* node = FindSlot(*entry, slot.slotNo, id);
        if (!node) {
            DebugLog("TIMESTAMPED_SLOTUPDATE : could not find slot in the list, stopping update !");
            return false;
        }
        DebugLog("TIMESTAMPED_SLOTUPDATE: slot %d was updated.\n", slot.slotNo);
        entry->mark = node;
        updated[index] = &MediaOf(*node);
        updated[index]->SetData(slot.tape, slot.flags);
        LogSlot(*updated[index], slot);
    }
    FetchMediaHistory(updated);
    return true;
}
