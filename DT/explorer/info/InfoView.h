#pragma once

#include <memory>

#include "DT/common/ObjectKey.h"
#include "DT/common/PopupMenu.h"
#include "DT/platform/GenView.h"

class CDTExplorer;
class CKSDTExplitter;
enum class PageKind;
struct DTVersionData;
struct ItemPage;
struct tree_item_data;

// The right-hand pane of an explorer: a list above a property page. Beside the group tree these are the device list and
// the device property view, beside every other tree the report list and the console's HTML view.
class CDTInfoView : public CKSGenView {
    DECLARE_DYNCREATE(CDTInfoView)

public:
    CDTInfoView();
    ~CDTInfoView() override;

    // Null when the console has the inner panes switched off.
    CWnd* GetListPane() const;
    CWnd* GetPropertyPane() const;

    // Has the report list filled from the tree's current item. Takes over the record, which was made with new.
    BOOL OnUpdateMessage(CWnd* tree, tree_item_data* record);
    BOOL TreeViewSelChange(WPARAM tapeTree, LPARAM record);
    void ShowItemProperties(UINT itemType, void* record);
    void ClearPropertyPage();

    // Each tells whether its arrangement is shown, after switching to it unless `query` is set.
    BOOL ChangeListView(BOOL query);
    BOOL DisplayBothViews(BOOL query);
    BOOL ChangeHTMLView(BOOL query);
    // Goes on to the next arrangement: both, list only, page only.
    BOOL DisplayViews();

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    void OnDraw(CDC*) override {}

    DECLARE_MESSAGE_MAP()

private:
    enum class Arrangement { Both, ListOnly, HtmlOnly };

    CDTExplorer* GetExplorer() const;
    bool IsBesideGroupTree() const;
    bool IsAnimationOn() const;
    bool CreateInnerPanes();
    CView* CreateInfoPaneView(CRuntimeClass* viewClass, UINT id);
    void Arrange(Arrangement arrangement, int listHeight);
    void CopyMediumToPanel(const NMOBJECTSELECTED& packet);

    // The property pane
    CRuntimeClass* PropertyPaneClass() const;
    void RenderItemPage(CView* objectView, void* record, UINT itemType);
    ItemPage DescribeItem(CView* objectView, void* record, UINT itemType) const;
    ItemPage DescribeCatalogItem(PageKind kind, const DTVersionData* record) const;
    void ShowBlankPage();
    void ShowPropertyFrame(const CString& rows);
    void BuildTabStrip(const CString& title);
    void SetFolderName(const CString& text);
    void SetPageTitle(const char* text, const char* image);
    void ShowOptionsButton(bool show);
    void WriteHolder(const char* id, const CString& html);

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int width, int height);
    void OnSetFocus(CWnd* previous);
    void OnContextMenu(CWnd* window, CPoint position);
    BOOL OnFillContextMenu(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnMenuItemState(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnInfoChange(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnToggleAnimation(UINT command);
    void OnUpdateToggleAnimation(CCmdUI* ui);
    LRESULT OnRefreshChecks(WPARAM item, LPARAM flag);
    LRESULT OnUseRestoreSeq(WPARAM on, LPARAM);

    static const PM_STRUCT _pmEntries[];

    // Views delete themselves with their windows.
    CView* m_standaloneList = nullptr;
    CView* m_objectView = nullptr;
    UINT m_lastItemType = 0;
    std::unique_ptr<CKSDTExplitter> m_splitter;
    Arrangement m_arrangement = Arrangement::Both;
};
