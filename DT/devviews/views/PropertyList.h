#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "DT/common/ObjectKey.h"
#include "DT/common/PopupMenu.h"
#include "DT/devviews/views/ProviderAccess.h"
#include "framework/controls/ListCtrl.h"
#include "framework/gdi/ImageList.h"

class CPropertyListItem;

// Lists the children of one provider object as rows and their properties as columns. It learns which object to show
// from DTN_OBJECT_SELECTED and reports its own rows the same way.
class CPropertyListCtrl : public CListCtrl {
public:
    CPropertyListCtrl();
    ~CPropertyListCtrl() override;

    // The library display filter in its text form, handed to the provider before every fill.
    void SetFilterText(const CString& filter) { m_filterText = filter; }
    void SetHeaderImageList();
    void EnableSort(BOOL enable);
    // LVS_ICON, LVS_REPORT, LVS_SMALLICON or LVS_LIST.
    DWORD GetViewType() const;
    void SetViewType(DWORD type);

    void SelectRow(int row);
    // Until another object is shown, the focus marks no row of its own: the list's owner has a choice that no row
    // stands for, and a row marked for the keyboard would replace it.
    void MarkNoRowOnFocus() { m_marksRowOnFocus = false; }
    CString GetRowName(int row) const;
    // The provider key and the path under which a row's object is reached.
    BOOL BuildObjectKey(int row, DMObjectKey& key, CString& path) const;
    ProviderObject SelectedObject() const;
    BOOL GetSelectedCommandStates(CCommandState* head) const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    using Rows = std::vector<std::unique_ptr<CPropertyListItem>>;

    // Filling and sorting
    void Reload();
    void FillFromProvider();
    void AddRowProperties(CPropertyListItem& row, const CString& rowPath, const CString& groupPrefix, DMCursor cursor);
    BOOL AddProperty(CPropertyListItem& row, DMProperty&& property);
    int FindColumn(const CString& name) const;
    int AppendColumn(const DMProperty& property);
    void ShowRows(Rows rows);
    void FitListColumn();
    BOOL DeleteAllRows();
    int RemoveRow(int row);
    const CPropertyListItem* RowAt(int row) const;
    void OnDestroy();
    void OnColumnClick(NMHDR* header, LRESULT* result);

    // Selection
    BOOL OnObjectSelected(UINT id, NMHDR* header, LRESULT* result);
    bool ShowObject(const NMOBJECTSELECTED& packet);
    bool IsShowing(const NMOBJECTSELECTED& packet) const;
    int FindObjectRow(const NMOBJECTSELECTED& packet) const;
    std::optional<NMOBJECTSELECTED> DescribeRow(int row, ObjectAction action) const;
    void OpenItem(int row);
    void DeselectAll();
    int RowAtPoint(CPoint point) const;
    void OnItemChanged(NMHDR* header, LRESULT* result);
    LRESULT OnButtonDown(WPARAM keys, LPARAM point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnChar(UINT character, UINT repeat, UINT flags);

    // Menu and commands
    void RemoveSelectedRows();
    BOOL OnFillContextMenu(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnMenuItemState(UINT id, NMHDR* header, LRESULT* result);
    void OnViewType(UINT command);
    void OnArrange();
    void OnGridLines();
    BOOL OnRefresh(UINT command);
    BOOL OnProviderCommand(UINT command);
    void OnUpdateCommand(CCmdUI* ui);

    // Drawing
    std::vector<int> VisibleRows() const;
    LRESULT OnAnimationState(WPARAM on, LPARAM);
    LRESULT OnAnimationTick(WPARAM, LPARAM);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnPaint();

    static const PM_STRUCT _pmEntries[];

    DMObjectKey m_key;
    CString m_name;
    CString m_path;
    ObjectProviderPtr m_provider;  // keeps the provider alive from one fill to the next
    CString m_filterText;
    bool m_refreshing = false;

    Rows m_rows;                       // in no particular order: the control's item data points into it
    std::map<CString, int> m_columns;  // by property name
    int m_lastFocusedRow = -1;
    bool m_marksRowOnFocus = true;
    bool m_markingOnFocus = false;  // the row is marked because the list got the focus, not chosen

    int m_sortDirection = 0;  // 1 ascending, -1 descending, 0 while sorting is off
    int m_sortColumn = 0;
    CImageList m_sortArrows;

    bool m_animationOn = false;
    int m_animationTick = 0;
};
