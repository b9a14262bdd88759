// Which ticked items of the source tree need an account.

#include "DT/jobwnd/rules/ItemTypeSet.h"
#include "DT/jobwnd/security/SecurityRows.h"
#include "DT/platform/Console.h"

namespace {

using enum ItemType;

bool Contains(const CString& text, const char* part) {
    return text.Find(part) >= 0;
}

bool HasTickedDatabaseAgent(const CTreeItem& machine) {
    const CTreeItem* const end = CDiskTreeWnd::SkipDeeperLevelPos(&machine);
    for (const CTreeItem* item = CDiskTreeWnd::GetNextItem(&machine); item != end;
         item = CDiskTreeWnd::GetNextItem(item)) {
        const bool isAgent = IsOneOf(item->m_type, {DbAgent, BrickAgent, MySqlAgent, ExchangeStore});
        if (isAgent && item->GetTick() != TickState::Unticked) return true;
    }
    return false;
}

// A container of the network leaves the rows to what is inside it, unless it is taken whole and unopened.
bool LeavesRowsToChildren(const CTreeItem& item) {
    if (!IsOneOf(item.m_type, {Domain, PreferredShares, PreferredMachine, Machine})) return false;
    if (item.GetTick() == TickState::Ticked && item.GetChildCount() == 0) return false;
    if (item.m_type == PreferredMachine) return !Contains(item.m_name, "\\");
    return item.m_type != Machine || !HasTickedDatabaseAgent(item);
}

bool MayHaveRow(const CTreeItem& item) {
    if (item.m_type == Registry) return !item.GetParent() || item.GetParent()->m_type != MyComputer;
    return IsAgentMachine(item.m_type) || IsDatabaseAgent(item.m_type) ||
           IsOneOf(item.m_type, {MyComputer, FtpHost, NetWareServer, Domain, Machine, Share, DriveShare,
                                 PreferredMachine, UnixDbAgent});
}

bool IsCoveredByParent(const CTreeItem& item) {
    return IsOneOf(item.m_type, {BrickAgent, DocLevelAgent}) && item.GetParent() &&
           item.GetParent()->GetTick() == TickState::Ticked;
}

// These run under their machine's account.
bool IsExchangeService(const CString& name) {
    return name == "dbaexch" || Contains(name, "dbaexchis") || Contains(name, "dbaexchkms") ||
           Contains(name, "dbaexchsrs");
}

bool NeedsNoLogon(const CTreeItem& item) {
    return item.m_type == DbAgent &&
           ((item.m_locData && item.m_locData->m_needsNoLogon) || Contains(item.m_name, "dbanotes"));
}

bool MayHoldFurtherAccounts(ItemType type) {
    return IsOneOf(type, {MyComputer, PreferredMachine, WindowsAgent, Machine, UnixAgent, MidrangeAgent, MacOsxAgent});
}

class Collector {
public:
    enum class Next { Enter, Skip };

    Next Visit(CTreeItem& item) {
        if (item.GetLevel() == 0 && item.m_type != ExchangeOrganization) m_inOrganization = false;
        if (item.GetTick() == TickState::Unticked) return Next::Skip;
        if (item.m_type == ExchangeOrganization) {
            m_inOrganization = true;
            m_lastMachine.Empty();
        }
        if (LeavesRowsToChildren(item) || !MayHaveRow(item)) return Next::Enter;
        if (IsCoveredByParent(item)) return Next::Skip;

        if (m_inOrganization && IsDatabaseAgent(item.m_type)) AddMachineOf(item);
        if (IsExchangeService(item.m_name)) return Next::Enter;
        if (!NeedsNoLogon(item)) m_items.push_back(&item);
        return MayHoldFurtherAccounts(item.m_type) ? Next::Enter : Next::Skip;
    }

    std::vector<CTreeItem*> TakeItems() { return std::move(m_items); }

private:
    // The Exchange organization view has no machine items that could have given a row.
    void AddMachineOf(CTreeItem& agent) {
        CTreeItem* const parent = agent.GetParent();
        if (!parent) return;
        CTreeItem* const machine = IsOneOf(parent->m_type, {WindowsAgent, PreferredMachine}) ? &agent : parent;
        const CString name = machine->m_type == MyComputer ? ksGetLocalHost() : machine->m_name;
        if (name == m_lastMachine) return;
        m_lastMachine = name;
        m_items.push_back(machine);
    }

    std::vector<CTreeItem*> m_items;
    bool m_inOrganization = false;
    CString m_lastMachine;
};

}  // namespace

std::vector<CTreeItem*> ItemsThatNeedAccounts(const CDiskTreeWnd& tree) {
    Collector collector;
    for (CTreeItem* item = tree.GetFirstItem(); item;) {
        const bool enter = collector.Visit(*item) == Collector::Next::Enter;
        item = enter ? CDiskTreeWnd::GetNextItem(item) : CDiskTreeWnd::SkipDeeperLevelPos(item);
    }
    return collector.TakeItems();
}
