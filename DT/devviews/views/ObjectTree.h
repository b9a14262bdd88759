#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "DT/common/ObjectKey.h"
#include "DT/common/PopupMenu.h"
#include "DT/devviews/CommandState.h"
#include "framework/controls/TreeCtrl.h"

class ProviderObject;
struct DMProviderItem;
struct DMTreeItemData;
struct IDTObjectProvider;

// A tree of provider objects. Branches are read when they are expanded and freed when they are collapsed; a refresh
// re-reads the open ones in place. The selected object is reported to the enclosing pane with DTN_OBJECT_SELECTED.
class CDMTreeWnd : public CTreeCtrl {
public:
    // The children that a refresh keeps, by name.
    using KeptItems = std::multimap<std::string, HTREEITEM>;

    CDMTreeWnd();
    ~CDMTreeWnd() override;

    void EnableSort(BOOL enable) { m_sortEnabled = enable; }
    // The library display filter in its text form, handed to the provider before every fill.
    void SetFilterText(const CString& filter) { m_filterText = filter; }

    // `flags` is the provider's refresh mode; without kRefreshWholeTree only the caret's branch is read again.
    void Refresh(WORD flags);
    // For a change that the provider reported itself: it is not asked to refresh.
    void RefreshFromEvent(WORD flags);

    BOOL GetCommandStates(CCommandState* head);

    BOOL InsertRootItem(const CString& text, const DMObjectKey* key, int image, int selectedImage);
    BOOL RemoveItemAndReport(HTREEITEM item);
    BOOL ExpandItemAndChildren(HTREEITEM item);
    HTREEITEM FindChildByText(HTREEITEM parent, const CString& text) const;
    // The provider key and the path under which an item's object is reached.
    BOOL GetItemKey(DMObjectKey* key, CString* path, HTREEITEM item) const;
    // Sends a selection report that is still waiting for its timer, so that what reads the choice reads the last.
    void FlushSelectionReport();
    // The same for a pick by keys only: a report that waits for no key has been overtaken by what was typed since.
    void FlushKeyboardPick();

protected:
    // Reads the children of `path` under `parent`. Those found in `kept` are updated in place and taken out of it.
    virtual BOOL Populate(HTREEITEM parent, IDTObjectProvider* provider, const CString& path, KeptItems* kept);

    ProviderObject CaretObject() const;

    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT kDeferredRefreshMessage = WM_APP + 1;

    struct RefreshRequest {
        WORD flags = 0;
        bool fromEvent = false;
    };

    // Items and their records
    DMTreeItemData* RecordOf(HTREEITEM item) const;
    CString TextOf(HTREEITEM item) const;
    bool IsExpanded(HTREEITEM item) const;
    std::vector<HTREEITEM> ChildrenOf(HTREEITEM parent) const;
    CString PathSegment(HTREEITEM item) const;
    CString GetItemPath(HTREEITEM item) const;
    HTREEITEM GetProviderRoot(HTREEITEM item, CString& path) const;
    HTREEITEM GetNeighbourItem(HTREEITEM item) const;
    bool MatchItem(HTREEITEM item, const NMOBJECTSELECTED& packet) const;
    HTREEITEM FindItem(const NMOBJECTSELECTED& packet, HTREEITEM start) const;
    BOOL RemoveItem(HTREEITEM item);

    // Filling and refreshing
    void ExpandItem(HTREEITEM item, KeptItems* kept, WORD flags);
    HTREEITEM InsertChild(HTREEITEM parent, HTREEITEM after, const DMProviderItem& child);
    void UpdateChild(HTREEITEM item, const DMProviderItem& child);
    void SortBranch(HTREEITEM parent);
    KeptItems CollectChildren(HTREEITEM item);
    void RunRefresh(RefreshRequest request);
    void RefreshAll(WORD flags);
    void RefreshItem(HTREEITEM item, WORD flags);
    LRESULT OnDeferredRefresh(WPARAM, LPARAM);
    void OnItemExpanding(NMHDR* header, LRESULT* result);
    void OnItemExpanded(NMHDR* header, LRESULT* result);
    void OnDestroy();

    // Selection
    void ReportSelection();
    void ReportRefreshed();
    void OpenChild(const NMOBJECTSELECTED& packet);
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnKeyDown(NMHDR* header, LRESULT* result);
    void OnRClick(NMHDR* header, LRESULT* result);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnSetFocus(CWnd* previous);
    void OnTimer(UINT_PTR id);
    BOOL OnObjectSelected(UINT id, NMHDR* header, LRESULT* result);

    // Menu and commands
    HTREEITEM ItemAt(CPoint point) const;
    BOOL OnFillContextMenu(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnMenuItemState(UINT id, NMHDR* header, LRESULT* result);
    void OnRefresh();
    BOOL ExecuteCommand(UINT id);
    void OnUpdateCommand(CCmdUI* ui);

    // Drawing
    void CollectAnimatedItems(HTREEITEM parent);
    void ShowFrame(HTREEITEM item, int& phase, int newPhase);
    LRESULT OnAnimationState(WPARAM on, LPARAM);
    LRESULT OnAnimationTick(WPARAM, LPARAM);
    void OnCustomDraw(NMHDR* header, LRESULT* result);

    static const PM_STRUCT _pmEntries[];

    std::unordered_map<HTREEITEM, std::unique_ptr<DMTreeItemData>> m_records;
    CString m_filterText;
    bool m_sortEnabled = false;

    std::optional<RefreshRequest> m_runningRefresh;
    std::optional<RefreshRequest> m_deferredRefresh;
    HTREEITEM m_firstVisible = nullptr;

    UINT m_reportDelay = 0;
    DWORD m_reportFlags = 0;
    bool m_reportPending = false;

    std::unordered_map<HTREEITEM, int> m_animationPhases;
    bool m_animationOn = false;
};
