// The order tree's items: filling them from the job, and writing them back.

#include "DT/jobwnd/order/OrderTree.h"

#include <algorithm>
#include <map>
#include <memory>

#include "DT/jobwnd/order/OrderIds.h"
#include "framework/Resources.h"

namespace {

constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(128, 0, 0);

const CTreeItem* TreeItemAt(const PackagedSources& entries, int index) {
    return index < std::ssize(entries) ? entries[index].item : nullptr;
}

int ImageOf(const CTreeItem* item) {
    return static_cast<int>(item ? item->m_image : TreeImage::Computer);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTTreeOrderCtrl, CTreeCtrlEx)
    ON_NOTIFY_REFLECT(TVN_DELETEITEMA, &CDTTreeOrderCtrl::OnDeleteItem)
    ON_NOTIFY_REFLECT(TVN_DELETEITEMW, &CDTTreeOrderCtrl::OnDeleteItem)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, &CDTTreeOrderCtrl::OnBeginDrag)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// The window goes first: deleting its items needs this class's handlers.
CDTTreeOrderCtrl::~CDTTreeOrderCtrl() {
    if (m_hWnd) CTreeCtrlEx::DestroyWindow();
}

BOOL CDTTreeOrderCtrl::Init(tagKSQJDATATRANSFER* header, PackagedSources* items) {
    m_stateImages.Create(IDB_ORDER_STATES, kImageSize, 0, kImageMask);
    m_images.Create(IDB_ORDER_ITEMS, kImageSize, 0, kImageMask);
    SetImageList(&m_stateImages, TVSIL_STATE);
    SetImageList(&m_images, TVSIL_NORMAL);

    m_header = header;
    m_items = items;
    m_serverType = header->GetServerType();
    m_grouped = header->options && header->flags.Has(JobFlag::Multistreaming);

    SetRedraw(FALSE);
    if (m_grouped) {
        FillGrouped(header->options->sourceGroupCount);
    } else {
        FillUngrouped();
    }
    SetRedraw(TRUE);
    SelectItem(GetRootItem());
    EnsureVisible(GetRootItem());
    return TRUE;
}

void CDTTreeOrderCtrl::FillUngrouped() {
    const auto nodes = m_header->Nodes();
    for (int n = 0; n < std::ssize(nodes); ++n) {
        const HTREEITEM nodeItem = InsertNode(n, TVI_ROOT, 0);
        const auto disks = nodes[n].Disks();
        for (int d = 0; d < std::ssize(disks); ++d) InsertSubRecord(n, d, nodeItem, disks[d].group);
    }
    SortAll();
}

void CDTTreeOrderCtrl::FillGrouped(int jobGroupCount) {
    while (GetGroupCount() <= jobGroupCount) {
        if (!AddGroup()) return;
    }
    const auto known = [this](WORD group) { return group < GetGroupCount() ? group : WORD{0}; };
    const auto nodes = m_header->Nodes();
    for (int n = 0; n < std::ssize(nodes); ++n) {
        const auto disks = nodes[n].Disks();
        if (disks.empty()) InsertNode(n, m_groups[known(nodes[n].group)], known(nodes[n].group));

        std::map<WORD, HTREEITEM> nodeItemInGroup;
        for (int d = 0; d < std::ssize(disks); ++d) {
            const WORD group = known(disks[d].group);
            HTREEITEM& nodeItem = nodeItemInGroup[group];
            if (!nodeItem) nodeItem = InsertNode(n, m_groups[group], group);
            InsertSubRecord(n, d, nodeItem, group);
        }
    }
}

HTREEITEM CDTTreeOrderCtrl::Insert(const char* text, int image, HTREEITEM parent, const CTreeOrderItem& data) {
    auto owned = std::make_unique<CTreeOrderItem>(data);
    const UINT state = data.level == OrderLevel::Group ? TVIS_BOLD | TVIS_EXPANDED : 0;
    const HTREEITEM item =
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM, text, image, image, state,
                   state, reinterpret_cast<LPARAM>(owned.get()), parent, TVI_LAST);
    if (item) owned.release();  // OnDeleteItem deletes it
    return item;
}

HTREEITEM CDTTreeOrderCtrl::InsertNode(int nodeIndex, HTREEITEM parent, WORD group) {
    tagKSNODE& node = m_header->nodes[nodeIndex];
    const CTreeItem* const source = TreeItemAt(*m_items, nodeIndex);
    return Insert(source ? source->GetShownName() : CString{node.name}, ImageOf(source), parent,
                  {&node, nodeIndex, InitialOrder(node.order, nodeIndex, m_serverType), OrderLevel::Node, group});
}

void CDTTreeOrderCtrl::InsertSubRecord(int nodeIndex, int index, HTREEITEM parent, WORD group) {
    if (!parent) return;
    tagKSDDISK& disk = m_header->nodes[nodeIndex].Disks()[index];
    const CTreeItem* const source =
        nodeIndex < std::ssize(*m_items) ? TreeItemAt((*m_items)[nodeIndex].subRecords, index) : nullptr;
    Insert(source ? source->GetShownName() : CString{disk.name}, ImageOf(source), parent,
           {&disk, index, InitialOrder(disk.order, index, m_serverType), OrderLevel::SubRecord, group});
}

CString CDTTreeOrderCtrl::GroupTitle(int group) {
    if (group == 0) return LoadText(IDS_ORDER_UNGROUPED);
    return FormatString("%s #%d", LoadText(IDS_ORDER_GROUP), group);
}

HTREEITEM CDTTreeOrderCtrl::AddGroup() {
    const auto number = static_cast<WORD>(GetGroupCount());
    const HTREEITEM item = Insert(GroupTitle(number), static_cast<int>(TreeImage::Group), TVI_ROOT,
                                  {nullptr, 0, 0, OrderLevel::Group, number});
    if (item) m_groups.push_back(item);
    return item;
}

HTREEITEM CDTTreeOrderCtrl::FindGroupItem(int group) {
    return group >= 0 && group < GetGroupCount() ? m_groups[group] : nullptr;
}

void CDTTreeOrderCtrl::WriteBackUngrouped() {
    std::vector<NodePlace> plan;
    for (const HTREEITEM item : ChildrenOf(nullptr)) {
        NodePlace& node = plan.emplace_back(NodePlace{PlaceOf(item), {}});
        if (m_header->nodes[node.index].subtype != NodeSubtype::FixedObjects) AppendSubRecords(item, node);
    }
    ApplySourcePlan(plan, *m_header, *m_items);
}

void CDTTreeOrderCtrl::WriteBackGrouped() {
    CountGroups();
    std::vector<NodePlace> plan;
    std::map<int, size_t> plannedAt;  // by node index
    for (const HTREEITEM group : m_groups) {
        for (const HTREEITEM item : ChildrenOf(group)) {
            const RecordPlace place = PlaceOf(item);
            const auto [planned, isFirst] = plannedAt.try_emplace(place.index, plan.size());
            if (isFirst) plan.push_back({place, {}});
            NodePlace& node = plan[planned->second];

            const tagKSNODE& record = m_header->nodes[place.index];
            if (record.Disks().empty()) continue;
            const bool spread = GetChildCount(item) != std::ssize(record.Disks());
            if (spread) node.group = 0;
            if (spread || record.subtype != NodeSubtype::FixedObjects) AppendSubRecords(item, node);
        }
    }
    ApplySourcePlan(plan, *m_header, *m_items);
}

// Drops the numbered groups that are empty, and tells the job how many remain.
void CDTTreeOrderCtrl::CountGroups() {
    for (int number = GetGroupCount() - 1; number > 0; --number) {
        HTREEITEM group = m_groups[number];
        if (!GetChildItem(group)) RemoveGroup(&group);
    }
    if (m_header->options) m_header->options->sourceGroupCount = static_cast<WORD>(std::max(GetGroupCount() - 1, 0));
}

RecordPlace CDTTreeOrderCtrl::PlaceOf(HTREEITEM item) const {
    const CTreeOrderItem& data = *DataOf(item);
    return {data.index, data.order, data.group};
}

void CDTTreeOrderCtrl::AppendSubRecords(HTREEITEM nodeItem, NodePlace& node) const {
    for (const HTREEITEM child : ChildrenOf(nodeItem)) node.subRecords.push_back(PlaceOf(child));
}

CTreeOrderItem* CDTTreeOrderCtrl::DataOf(HTREEITEM item) const {
    if (!item) item = GetSelectedItem();
    return item ? reinterpret_cast<CTreeOrderItem*>(GetItemData(item)) : nullptr;
}

CDTTreeOrderCtrl::Items CDTTreeOrderCtrl::ChildrenOf(HTREEITEM parent) const {
    Items children;
    for (HTREEITEM child = parent ? GetChildItem(parent) : GetRootItem(); child; child = GetNextSiblingItem(child)) {
        children.push_back(child);
    }
    return children;
}

int CDTTreeOrderCtrl::GetOrder(HTREEITEM item) const {
    return IsSource(item) ? DataOf(item)->order : -1;
}

void CDTTreeOrderCtrl::SetOrder(HTREEITEM item, int order) {
    if (IsSource(item)) DataOf(item)->order = order;
}

int CDTTreeOrderCtrl::GetGroup(HTREEITEM item) const {
    const CTreeOrderItem* const data = DataOf(item);
    return data ? data->group : -1;
}

void CDTTreeOrderCtrl::SetGroup(HTREEITEM item, int group) {
    if (CTreeOrderItem* const data = DataOf(item)) data->group = static_cast<WORD>(group);
}

OrderLevel CDTTreeOrderCtrl::GetLevel(HTREEITEM item) const {
    const CTreeOrderItem* const data = DataOf(item);
    return data ? data->level : OrderLevel::None;
}

bool CDTTreeOrderCtrl::HasFixedOrder(HTREEITEM item) const {
    if (!item) item = GetSelectedItem();
    if (GetLevel(item) != OrderLevel::SubRecord) return false;
    const auto& node = *static_cast<const tagKSNODE*>(DataOf(GetParentItem(item))->record);
    return node.flags.Has(NodeFlag::KeepObjectOrder) ||
           std::ranges::count(node.Disks(), ObjectType::Ordered, &tagKSDDISK::objectType) > 0;
}

void CDTTreeOrderCtrl::OnItemCopied(HTREEITEM original, HTREEITEM copy) {
    SetItemData(copy, reinterpret_cast<DWORD_PTR>(new CTreeOrderItem{*DataOf(original)}));
}

void CDTTreeOrderCtrl::OnDeleteItem(NMHDR* header, LRESULT* result) {
    delete reinterpret_cast<CTreeOrderItem*>(reinterpret_cast<NMTREEVIEWA*>(header)->itemOld.lParam);
    *result = 0;
}

void CDTTreeOrderCtrl::OnBeginDrag(NMHDR* /*header*/, LRESULT* result) {
    *result = 1;  // the base class follows the mouse itself
}

void CDTTreeOrderCtrl::OnDestroy() {
    SelectItem(nullptr);  // or each deletion would select the next item
    SetRedraw(FALSE);
    DeleteAllItems();
    m_groups.clear();
    CTreeCtrlEx::OnDestroy();
}
