#include "DT/explorer/tree/VersionHistoryRule.h"

#include "DT/platform/TreeItem.h"

namespace {

ItemType TypeOf(const CTreeItem& item) {
    return CatalogItemType(item.m_type);
}

bool IsOfVersionedType(const CTreeItem& item) {
    const ItemType type = TypeOf(item);
    switch (type) {
        case ItemType::CatalogFolder:
        case ItemType::CatalogFile:
        case ItemType::CatalogMailbox:
        case ItemType::CatalogShadowCopyService:
        case ItemType::CatalogWriter: return true;
        case ItemType::CatalogVolume:
        case ItemType::CatalogDbAgent: return item.m_name.Find("Exchange") < 0;
        case ItemType::CatalogDocLevelItem:
            return item.GetParent() && TypeOf(*item.GetParent()) == ItemType::CatalogVolume;
        default: return type >= ItemType::CatalogAgentObjectFirst && type <= ItemType::CatalogAgentObjectLast;
    }
}

// A NAS server is backed up a volume at a time.
bool IsInsideNasVolume(const CTreeItem& item) {
    return item.GetParent() && item.GetRoot().m_name.Find("NAS Servers") >= 0 &&
           TypeOf(item) != ItemType::CatalogVolume;
}

}  // namespace

bool IsSearchable(const CTreeItem& item) {
    return TypeOf(item) != ItemType::CatalogVolume || !item.m_locData ||
           item.m_locData->m_sourceKind != SourceKind::ExchangeDocLevel;
}

bool HasVersionHistory(const CTreeItem& item) {
    return IsSearchable(item) && IsOfVersionedType(item) && !IsInsideNasVolume(item) && item.m_locData &&
           item.m_locData->m_objectKind != CatalogObjectKind::NoVersions;
}
