/*
 * Hides children of a large folder according to a filter kept in the folder's agent data. The
 * filter is asked for when the item count passes a limit and none is stored yet; its parts are
 * then applied to the list in turn.
 */
#include "host/treekit/BrowseFilter.h"

#include <cstdio>

#include "DT/platform/Tools.h"
#include "host/site/SiteText.h"
#include "host/treekit/DialogHook.h"
#include "host/treekit/SiteSources.h"

namespace host {
namespace {

constexpr DWORD kDefaultDisplayLimit = 1000;
constexpr char kPartSeparator = '\a';
constexpr char kPatternPrefix[] = "F=";

// A site may state a larger size than it has children, to show the filter without spelling out thousands of them.
DWORD ItemCount(const CTreeItem& folder, size_t childCount) {
    const SourceNode* node = FindSourceNode(folder);
    // The larger number counts: 20 children with an items property of 5000 give 5000.
    return std::max<DWORD>(childCount, node ? std::strtoul(node->Property("items"), nullptr, 10) : 0);
}

CString FilterOf(CTreeWnd& tree, CTreeItem& folder, DWORD itemCount) {
    // A stored filter, even an empty one, means that the question has been answered, so the dialog
    // does not come up again.
    if (!folder.m_agentData || !folder.m_agentData->values.contains(kBrowseFilterValue)) {
        if (itemCount <= VHToolReadDword(nullptr, "KSMgr", "DBAEXSIS", "MaxItemsDisplayed", kDefaultDisplayLimit)) {
            return {};
        }
        folder.EnsureAgentData().SetText(kBrowseFilterValue, "");  // so that Cancel counts as an answer
        RunTreeDialog(TreeDialog::BrowseFilter, tree, folder, itemCount);
    }
    return folder.m_agentData->Text(kBrowseFilterValue);
}

}  // namespace

void ApplyBrowseFilter(CTreeWnd& tree, CTreeItem& folder, std::vector<std::unique_ptr<CTreeItem>>& children) {
    const size_t all = children.size();
    const CString filter =
        folder.GetTick() == TickState::Ticked ? CString() : FilterOf(tree, folder, ItemCount(folder, all));
    // Each part works on what the earlier ones have left, so their order matters.
    for (const CString& part : SplitText(filter, kPartSeparator)) {
        DWORD from = 0;
        DWORD to = 0;
        if (part.Find(kPatternPrefix) == 0) {
            const NamePattern pattern(part.Mid(sizeof kPatternPrefix - 1));
            std::erase_if(children, [&](const auto& child) { return !pattern.Matches(child->m_name); });
        } else if (std::sscanf(part, "C=%lu-%lu", &from, &to) == 2) {  // counted from 1
            // The tail is cut first, while positions still count from the start. For C=11-20 and
            // 100 children, 20 are kept and then the first 10 go. With 3 children, C=5-9 leaves
            // none.
            children.resize(std::min<size_t>(children.size(), to));
            children.erase(children.begin(), children.begin() + std::min<size_t>(children.size(), from ? from - 1 : 0));
        }
    }
    // Set while something is hidden, which makes LoadChildren read the folder again the next time.
    folder.m_flags.Set(ItemFlag::Filtered, children.size() != all);
}

}  // namespace host
