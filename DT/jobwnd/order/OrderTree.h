#pragma once

#include <vector>

#include "DT/jobwnd/order/SourcePlan.h"
#include "DT/platform/TreeCtrlEx.h"
#include "framework/gdi/ImageList.h"

// To the order tree's parent, after a drop.
constexpr UINT WM_DT_ORDER_CHANGED = 0x54D;

enum class OrderLevel : WORD { None, Group, Node, SubRecord };

// What one item of the order tree stands for. The tree item owns it.
struct CTreeOrderItem {
    void* record = nullptr;  // the node or sub-record; null for a group
    int index = 0;           // of the record in its array
    int order = 0;
    OrderLevel level = OrderLevel::None;
    WORD group = 0;
    int position = 0;  // among its siblings, while they are sorted
};

// A job's sources as a tree in which they are ordered and, for multistreaming, put into groups. A node whose
// sub-records are in several groups stands under each of them. The job changes only in a write-back, which ends the
// use of the tree. Where an item is passed, null means the selected one.
class CDTTreeOrderCtrl : public CTreeCtrlEx {
public:
    ~CDTTreeOrderCtrl() override;

    BOOL Init(tagKSQJDATATRANSFER* header, PackagedSources* items);
    bool IsGrouped() const { return m_grouped; }
    void WriteBack() { m_grouped ? WriteBackGrouped() : WriteBackUngrouped(); }
    void WriteBackUngrouped();
    void WriteBackGrouped();

    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }  // with group 0
    static CString GroupTitle(int group);
    HTREEITEM AddGroup();
    void RemoveGroup(HTREEITEM* group);  // its sources go to group 0, and the later groups move up
    virtual HTREEITEM FindGroupItem(int group);
    HTREEITEM MoveToGroup(HTREEITEM* item, int group);

    // Each gives null when the item is at that end already.
    HTREEITEM MoveUp(HTREEITEM item) { return Shift(item, -1); }
    HTREEITEM MoveDown(HTREEITEM item) { return Shift(item, 1); }
    HTREEITEM Shift(HTREEITEM item, int steps);  // as far as there are siblings; up when negative
    void SortSiblings(HTREEITEM item);
    void RenumberSiblings(HTREEITEM item);
    void SortAll();

    int GetOrder(HTREEITEM item = nullptr) const;  // -1 for a group
    void SetOrder(HTREEITEM item, int order);
    int GetGroup(HTREEITEM item = nullptr) const;
    void SetGroup(HTREEITEM item, int group);
    OrderLevel GetLevel(HTREEITEM item = nullptr) const;
    bool IsSource(HTREEITEM item = nullptr) const { return GetLevel(item) >= OrderLevel::Node; }
    bool HasFixedOrder(HTREEITEM item) const;  // a sub-record of a node that must keep its order

    BOOL CanDropItem(HTREEITEM dragged, HTREEITEM target) override;
    BOOL IsDragSource(HTREEITEM item) override;
    HTREEITEM OnItemDropped(HTREEITEM dragged, HTREEITEM target) override;
    virtual HTREEITEM MoveItem(HTREEITEM item, HTREEITEM group, HTREEITEM after);
    virtual HTREEITEM MoveBranch(HTREEITEM item, HTREEITEM group, HTREEITEM after);

protected:
    void OnItemCopied(HTREEITEM original, HTREEITEM copy) override;

private:
    using Items = std::vector<HTREEITEM>;

    void OnDeleteItem(NMHDR* header, LRESULT* result);
    void OnBeginDrag(NMHDR* header, LRESULT* result);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CTreeOrderItem* DataOf(HTREEITEM item) const;
    Items ChildrenOf(HTREEITEM parent) const;  // of null: the top level
    HTREEITEM Insert(const char* text, int image, HTREEITEM parent, const CTreeOrderItem& data);
    HTREEITEM InsertNode(int nodeIndex, HTREEITEM parent, WORD group);
    void InsertSubRecord(int nodeIndex, int index, HTREEITEM parent, WORD group);
    void FillUngrouped();
    void FillGrouped(int jobGroupCount);

    void SortByOrder(Items& siblings) const;
    void Show(HTREEITEM parent, const Items& children);
    void Renumber(const Items& siblings);
    void SetBranchGroup(HTREEITEM item, int group);
    HTREEITEM FindNodeItem(HTREEITEM group, const void* record) const;
    void DropOnSibling(HTREEITEM dragged, HTREEITEM target);

    void CountGroups();
    RecordPlace PlaceOf(HTREEITEM item) const;
    void AppendSubRecords(HTREEITEM nodeItem, NodePlace& node) const;

    tagKSQJDATATRANSFER* m_header = nullptr;
    PackagedSources* m_items = nullptr;
    CImageList m_stateImages;
    CImageList m_images;
    ServerType m_serverType = ServerType::Windows;
    bool m_grouped = false;
    Items m_groups;  // by number
};
