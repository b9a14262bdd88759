/*
 * Walks the disk tree once and writes a line for each ticked item that is worth naming, leaving
 * out what lies below it. The loop picks the items, and a writer object builds each line from a
 * path prefix, the item's name and notes on filters, agent commands and imaging. The kind of
 * manager window decides whether drives and local agents carry a fixed local prefix or the name of
 * their machine.
 */
#include "DT/jobwnd/rules/SourceListText.h"

#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/rules/DestinationPath.h"
#include "DT/jobwnd/rules/ItemTypeSet.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/Resources.h"

namespace {

using enum ItemType;

constexpr char kIndent[] = "   ";
constexpr char kNoteGap[] = "    ";

// Machines and domains count only when ticked as a whole. One that is ticked in part is not
// listed, so the walk goes on into it and lists the ticked parts instead.
bool IsListed(const CTreeItem& item) {
    if (IsOneOf(item.m_type, {Domain, MyComputer, Machine})) return item.GetTick() == TickState::Ticked;
    return IsAgentMachine(item.m_type) || IsDatabaseAgent(item.m_type) ||
           IsOneOf(item.m_type, {FtpHost, Drive, LocalRegistry, LocalSystemState, NetWareServer, Share, DriveShare,
                                 Registry, SystemState, OpticalMedia, ShadowCopyService});
}

// Such an agent gets no line of its own, because the ticked Exchange server above it already
// stands for it.
bool IsCoveredByItsServer(const CTreeItem& item) {
    const CTreeItem* const parent = item.GetParent();
    return item.m_type == BrickAgent && parent && parent->m_type == ExchangeServer &&
           parent->GetTick() == TickState::Ticked;
}

// "server\" becomes "\\server\", while a path that is UNC already is returned unchanged.
CString AsUnc(const CString& path) {
    return DestinationPath::IsUnc(path) ? path : "\\\\" + path;
}

CString NameOf(const CTreeItem* item) {
    return item ? item->m_name : CString{};
}

// Holds the texts, so that a long list loads each of them once.
class ListWriter {
public:
    // For these three kinds the prefix of a drive is the same text whatever machine is its parent.
    ListWriter(const CDiskTreeWnd& tree, MgrWndType manager)
        : m_tree(tree),
          m_runsLocally(manager == MgrWndType::Copy || manager == MgrWndType::Count || manager == MgrWndType::Purge) {}

    CString Line(const CTreeItem& item) const {
        const CString& name = IsDatabaseAgent(item.m_type) ? item.GetShownName() : item.m_name;
        return kIndent + Prefix(item) + name + Notes(item) + "\n";
    }

private:
    CString Prefix(const CTreeItem& item) const {
        const CTreeItem* const parent = item.GetParent();
        if (item.m_type == Drive) return m_runsLocally ? m_localPrefix : OwnMachinePrefix(parent);
        // The path comes from two levels up: medium M below drive D of machine S is written as
        // "\\S\D\M".
        if (item.m_type == OpticalMedia) {
            return "\\\\" + NameOf(parent ? parent->GetParent() : nullptr) + "\\" + NameOf(parent) + "\\";
        }
        if (IsDatabaseAgent(item.m_type) || IsOneOf(item.m_type, {Registry, SystemState, ShadowCopyService})) {
            // An agent on another machine gets that machine's UNC prefix; one below My Computer is
            // treated as a drive is.
            if (!parent || parent->m_type != MyComputer) return AsUnc(NameOf(parent) + "\\");
            return m_runsLocally ? AsUnc(m_localPrefix) : OwnMachinePrefix(parent);
        }
        if (IsOneOf(item.m_type, {LocalRegistry, LocalSystemState, Share, DriveShare})) {
            return AsUnc(NameOf(parent) + "\\");
        }
        return {};
    }

    CString OwnMachinePrefix(const CTreeItem* machine) const {
        const CString name = NameOf(machine);
        // A missing or unnamed machine falls back to the general text for this computer, so that
        // the prefix is never a bare backslash.
        return (name.IsEmpty() ? m_myComputer : name) + "\\";
    }

    CString Notes(const CTreeItem& item) const {
        CString notes;
        // Without agent data of its own an item gets no notes, even if its machine has filters
        // set.
        if (!item.m_agentData) return notes;
        // Filters and commands are kept at the machine's level, so each listed item below that
        // machine repeats those notes.
        if (const CTreeItem* const machine = m_tree.ReturnComputerLevel(&item); machine && machine->m_agentData) {
            if (!machine->m_agentData->filters.empty()) notes += kNoteGap + m_filterNote;
            if (machine->m_agentData->hasPrePost) notes += kNoteGap + m_agentNote;
        }
        if (CDiskTreeWnd::HasImageEnabled(&item)) notes += kNoteGap + m_imageNote;
        return notes;
    }

    const CDiskTreeWnd& m_tree;
    bool m_runsLocally;
    CString m_localPrefix = LoadText(IDS_JOB_LOCAL_PREFIX);
    CString m_myComputer = LoadText(IDS_JOB_MY_COMPUTER);
    CString m_filterNote = LoadText(IDS_JOB_NOTE_FILTER);
    CString m_agentNote = LoadText(IDS_JOB_NOTE_AGENT);
    CString m_imageNote = LoadText(IDS_JOB_NOTE_IMAGE);
};

}  // namespace

CString SourceListText(const CDiskTreeWnd& tree, MgrWndType manager) {
    const ListWriter writer{tree, manager};
    CString text;
    // The loop has no step of its own: each pass either goes one item further, into the children,
    // or jumps over the whole branch. With a machine ticked in part and its drive C ticked, the
    // machine is entered, C gets a line and C's folders are skipped. Unticked branches are skipped
    // without a line.
    for (const CTreeItem* item = tree.GetFirstItem(); item;) {
        const bool ticked = item->GetTick() != TickState::Unticked;
        if (ticked && !IsListed(*item)) {
            item = CDiskTreeWnd::GetNextItem(item);
            continue;
        }
        if (ticked && !IsCoveredByItsServer(*item)) text += writer.Line(*item);
        item = CDiskTreeWnd::SkipDeeperLevelPos(item);
    }
    return text;
}
