#pragma once

// What all trees of the tree library share. A position in a tree's item list is the item itself.

#include <functional>
#include <memory>

#include "DT/platform/TreeSelection.h"
#include "framework/Wnd.h"

class CBitmap;

// An item's row in the tree control.
using VISELEM = HTREEITEM;
constexpr VISELEM VISELEM_ILLEGAL = nullptr;

// The items of a tree, their ticks and their lazy loading; the "tree part" of a tree window.
class HOST_API CAbstractTree {
public:
    CAbstractTree() = default;
    CAbstractTree(const CAbstractTree&) = delete;
    CAbstractTree& operator=(const CAbstractTree&) = delete;
    virtual ~CAbstractTree();

    CTreeItem* GetCurrentItem() const { return m_current; }
    // The item that context commands act on.
    CTreeItem* GetContextItem() const { return m_context; }
    void SetContextItem(CTreeItem* item) { m_context = item; }

    // The item list: every loaded item, depth first. Each step gives null at the end.
    CTreeItem* GetFirstItem() const { return m_top.m_firstChild; }
    static CTreeItem* GetNextItem(const CTreeItem* item);
    static CTreeItem* SkipDeeperLevelPos(const CTreeItem* item);  // the next item that is not below `item`
    // Safe for a pointer to an item that has been deleted. It walks the list.
    bool Contains(const CTreeItem* item) const;
    // `parent` null looks at the top level. Case is ignored unless two names differ in nothing else.
    CTreeItem* FindChild(const CTreeItem* parent, const CString& name) const;

    // Reads the children that the item lacks. True when it has any afterwards.
    bool LoadChildren(CTreeItem* item);
    // Frees the item, its row and all below it until its parent is loaded again. The current item and one that has
    // settings of its own stay.
    void DeleteItem(CTreeItem* item);
    void DeleteAllItems();

    // Ticks or unticks the item and all below it, and brings the items above it up to date.
    void SetSelectionState(CTreeItem* item, TickState state);
    // Works out the ticks of the item and of those above it from their children.
    void ReevaluateSelection(CTreeItem* item);
    // Asked before a tick changes, and told afterwards.
    virtual bool CanItemBeSelected(VISELEM row, CTreeItem* item, TickState state);
    virtual bool OnMessageTreeSelect(VISELEM row, CTreeItem* item, TickState state);
    virtual void OnMessageTreeSelected(VISELEM row, CTreeItem* item);
    bool AnySelections() const;
    void ClearSelections();

    // Gives the current item and all below it the code page in which their names are shown.
    void SetCodePage(UINT codePage);

    // For the loaders of the derived trees: appends an item under `parent` (null = the top level).
    CTreeItem* AddItem(CTreeItem* parent, std::unique_ptr<CTreeItem> item);

protected:
    using Items = std::vector<std::unique_ptr<CTreeItem>>;

    // All children of the item, in the order in which they are shown.
    virtual Items ReadChildren(CTreeItem& item);
    // What tells an item from its siblings of the same type.
    virtual std::string IdentityOf(const CTreeItem& item) const;
    // What a window does to keep its rows in step.
    virtual void OnItemAdded(CTreeItem& item);
    virtual void OnChildrenChanged(CTreeItem* parent);
    virtual void OnTickChanged(CTreeItem& item);
    virtual void OnItemDeleting(CTreeItem& item);

    void Destroy(CTreeItem* item);
    void SetBranchCodePage(CTreeItem& item, UINT codePage);
    // The two halves of SetSelectionState, for ticking many items at once.
    void TickBranch(CTreeItem& item, TickState state);
    void UpdateTickFromChildren(CTreeItem& item);
    void SetCurrentItem(CTreeItem* item) { m_current = item; }
    static void SetHandle(CTreeItem& item, HTREEITEM handle) { item.m_handle = handle; }

private:
    void Link(CTreeItem* parent, CTreeItem* item);
    void Unlink(CTreeItem* item);
    CTreeItem* Adopt(CTreeItem* parent, std::unique_ptr<CTreeItem> item);
    void MergeChildren(CTreeItem& parent, Items children);
    void SetTick(CTreeItem& item, TickState state);
    void LoadTickedAncestors(const CTreeItem& item);

    CTreeItem m_top{ItemType::None, {}};  // holds the top level; it is nobody's parent
    CTreeItem* m_current = nullptr;
    CTreeItem* m_context = nullptr;
};

// The styles of the disk and catalog trees; they are not window styles.
constexpr DWORD kTreeStylePlain = 0x2000;
constexpr DWORD kTreeStyleTicks = 0xA000;

// The pictures of the tick image list. An item that cannot be ticked has the same three from kLockedTickImage on.
constexpr int kTickImage = 2;  // + TickState
constexpr int kLockedTickImage = 5;

// A tree control that shows a CAbstractTree. It sends its parent WM_COMMAND with kTreeSelChange and WM_DT_TREE_RCLICK.
// Files get no row: only the report list shows them.
class HOST_API CTreeWnd : public CWnd, public CAbstractTree {
public:
    CTreeWnd();
    ~CTreeWnd() override;

    // The window keeps both lists; a list control that borrows them needs LVS_SHAREIMAGELISTS.
    HIMAGELIST GetItemImages() const { return m_itemImages; }
    HIMAGELIST GetTickImages() const { return m_tickImages; }

    void ExpandItem(CTreeItem* item);
    void CollapseItem(CTreeItem* item);
    // Makes the item current, opening the branches above it. A file is current while its folder's row is marked.
    void SelectItem(CTreeItem* item);
    void ClearSelection();
    // What a click on the item's tick box does.
    void ToggleTick(CTreeItem* item);

    CTreeItem* AddTreeItem(CTreeItem* parent, ItemType type, int image, CBitmap* bitmap, const CString& text);
    void ExpandOneLevel();

    // The report list's own notes about reloading an Exchange document-level folder.
    bool m_reloadedOnce = false;
    int m_browseState = 0;

protected:
    static constexpr DWORD kWindowStyle = WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                          TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP;

    bool CreateTree(bool ticks, DWORD windowStyle, const RECT& rect, CWnd* parent, UINT id);
    static bool HasRow(const CTreeItem& item);
    void SelectFirstQuietly();
    // To call before items go that the report list may be showing.
    void ClearReportList();
    // Has the panes show the current item again.
    void ReportSelection();
    void UpdateRow(const CTreeItem& item);

    void OnItemAdded(CTreeItem& item) override;
    void OnChildrenChanged(CTreeItem* parent) override;
    void OnTickChanged(CTreeItem& item) override;
    void OnItemDeleting(CTreeItem& item) override;

    DECLARE_MESSAGE_MAP()

private:
    static bool MayHaveRows(const CTreeItem& item);
    bool ShowsChildrenOf(const CTreeItem* parent) const;
    void InsertRow(CTreeItem& item, HTREEITEM after);
    void InsertRows(CTreeItem& parent);
    void OpenBranch(CTreeItem& item);
    void MakeCurrent(CTreeItem* item);
    CTreeItem* ItemAt(POINT point, UINT parts) const;
    CTreeItem* ItemOfRow(HTREEITEM row) const;
    UINT TickImageState(const CTreeItem& item) const;
    void SendToPanes(UINT message, WPARAM wParam, LPARAM lParam);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnItemExpanding(NMHDR* header, LRESULT* result);
    void OnSelChanged(NMHDR* header, LRESULT* result);
    LRESULT OnButtonDown(WPARAM keys, LPARAM point);
    LRESULT OnRightButtonDown(WPARAM keys, LPARAM point);
    LRESULT OnContextRequest(WPARAM window, LPARAM point);
    LRESULT OnCharacter(WPARAM character, LPARAM flags);
    LRESULT OnListSetCurSel(WPARAM index, LPARAM);

    HIMAGELIST m_itemImages = nullptr;
    HIMAGELIST m_tickImages = nullptr;
    bool m_ticks = false;
    bool m_movingMark = false;  // the control's selection is being set by this class
};

// A tree whose items its creator adds.
class HOST_API CXTreeWnd : public CTreeWnd {
public:
    BOOL Create(DWORD windowStyle, const RECT& rect, CWnd* parent, UINT id);
};

// Device groups at the top level, their media below.
class HOST_API CTapeTreeWnd : public CXTreeWnd {
public:
    // True when the group is there. `foundTape` stays empty when the group does not hold the tape.
    BOOL FindGroupAndTape(const CString& group, int& groupIndex, const CString& tape, CString& foundTape) const;
    void ExpandGroup(int groupIndex);
    void SetCurSelItem(const CString& group, const CString& tape);
};
