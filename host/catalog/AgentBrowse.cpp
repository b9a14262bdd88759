#include "DT/platform/AgentBrowse.h"

#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "host/site/Faults.h"
#include "host/site/SiteText.h"
#include "host/treekit/SiteSources.h"
#include "host/treekit/TreeIds.h"

namespace {

constexpr int kDefaultFolderCount = IDS_MAILBOX_TASKS - IDS_MAILBOX_CALENDAR + 1;

bool IsDocLevelType(ItemType type) {
    return type >= ItemType::DocLevelAgent && type <= ItemType::DocLevelLastChild;
}

BOOL Answer(const CString& text, VARIANT& value) {
    value.bstrVal = ::SysAllocString(host::Widen(text.GetString(), CP_ACP).c_str());
    value.vt = value.bstrVal ? VT_BSTR : VT_EMPTY;
    return value.bstrVal != nullptr;
}

// The library's own numbers for the two kinds of browsing object, which callers pass as they were built with them.
constexpr int kBackupBrowser = 1;
constexpr int kCatalogBrowser = 2;

// One for a backup tree answers from the site, one for a catalog tree from the item's own record.
class DocLevelBrowser final : public IAgentBrowse {
public:
    explicit DocLevelBrowser(bool catalog) : m_catalog(catalog) {}

    ItemType GetRootKind() const override { return ItemType::DocLevelAgent; }
    bool HandlesType(ItemType type) const override { return IsDocLevelType(type); }
    MessageKind GetObjectKind(const CTreeItem* item) const override { return CDBTreeWnd::GetMessageKind(item); }

    BOOL GetProperty(const CTreeItem* item, BrowseProperty property, VARIANT* value) const override {
        ::VariantInit(value);
        if (!item) return FALSE;
        if (property == BrowseProperty::HasHiddenItems) {
            if (m_catalog) return FALSE;
            const host::SourceNode* node = host::FindSourceNode(*item);
            value->vt = VT_BOOL;
            value->boolVal = node && node->properties.contains("messages") ? VARIANT_TRUE : VARIANT_FALSE;
            return node != nullptr;
        }
        if (!m_catalog || GetObjectKind(item) != MessageKind::Message) return FALSE;
        if (property == BrowseProperty::Subject) return Answer(item->m_name, *value);
        if (property == BrowseProperty::Sender) return Answer(item->m_locData->m_sender, *value);
        char buffer[MAX_PATH];
        return Answer(KSUtil.DateTimeToString(item->m_locData->m_time, buffer), *value);
    }

private:
    bool m_catalog;
};

}  // namespace

std::unique_ptr<IAgentBrowse> GetBrowsingObject(BrowseKind kind, int agentId) {
    const int number = static_cast<int>(kind);
    if (agentId != kDocLevelAgentId || (number != kBackupBrowser && number != kCatalogBrowser)) return nullptr;
    if (host::faults::Hit(__func__)) return nullptr;
    return std::make_unique<DocLevelBrowser>(number == kCatalogBrowser);
}

BOOL CExchangeDocLevel::IsThisAgent(const CTreeItem* item) {
    return item && IsDocLevelType(item->m_type);
}

int CExchangeDocLevel::EnumDefaultFolders(int index) {
    return index >= 0 && index + 1 < kDefaultFolderCount ? index + 1 : -1;
}

UINT CExchangeDocLevel::GetDefaultFolderID(int index) {
    return index >= 0 && index < kDefaultFolderCount ? IDS_MAILBOX_CALENDAR + index : 0;
}
