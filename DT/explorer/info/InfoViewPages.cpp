// How the info pane gets the property page of the selected item shown.
#include "DT/devviews/html/DevicePropertyView.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/ExplorerOwner.h"
#include "DT/explorer/ObjectViews.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/pages/CatalogPages.h"
#include "DT/explorer/pages/DatabasePages.h"
#include "DT/explorer/pages/FileSystemPages.h"
#include "DT/explorer/pages/LocationPages.h"
#include "DT/explorer/pages/MediaPages.h"
#include "DT/explorer/pages/PageKinds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DMGroup.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/HtmlCView.h"
#include "framework/Resources.h"

namespace {

constexpr char kFolderNameHolder[] = "FolderName";

// Null means that the item type has no page. DescribeItem relies on this mapping: the kinds it
// casts to CDTObjViewX must not get another class here.
CRuntimeClass* ObjectViewClassOf(UINT itemType) {
    switch (PageKindOf(itemType)) {
        case PageKind::None: return nullptr;
        case PageKind::DbObject: return RUNTIME_CLASS(CDTObjViewDBObj);
        default: return RUNTIME_CLASS(CDTObjViewX);
    }
}

// The tree pane of the job's sources, whichever explorer the window is in; null when there is none.
const CDTTreeView* SourceTreePane(const CWnd& window) {
    const auto* job = window.FindAncestor<ExplorerOwner>();
    const CDTExplorer* source = job != nullptr ? job->GetSrcWnd() : nullptr;
    return source != nullptr ? source->GetTreeViewWnd() : nullptr;
}

const CTreeItem* CurrentItemOf(const CTreeWnd* tree) {
    return tree != nullptr ? tree->GetCurrentItem() : nullptr;
}

ItemPage DescribeDiskItem(PageKind kind, const tree_item_data& record, const CTreeItem* current) {
    const CString name = FieldText(record.name);
    const CString shownPath = FieldText(record.parentPath);
    // Without a current item the source counts as not Unix.
    const bool onUnix = current != nullptr && current->GetRoot().m_type == ItemType::UnixAgents;
    switch (kind) {
        case PageKind::Machine: return RenderMachinePage();
        case PageKind::Drive: return RenderDrivePage(shownPath, FieldText(record.path));
        case PageKind::Folder: return RenderFolderPage(shownPath, FieldText(record.path));
        case PageKind::Path: return RenderPathPage(name, shownPath);
        case PageKind::File: return RenderFilePage(shownPath, onUnix);
        case PageKind::FileDetail: return RenderFileDetailPage(record, onUnix);
        case PageKind::Context: return RenderContextPage(name, shownPath);
        case PageKind::Domain: return RenderDomainPage(name);
        case PageKind::Name: return RenderNamePage(name);
        case PageKind::ObjectInfo: return RenderObjectInfoPage(record);
        default: return {};
    }
}

}  // namespace

void CDTInfoView::ShowItemProperties(UINT itemType, void* record) {
    if (!GetPropertyPane()) return;
    // A record that isn't null must start with a readable 32-bit word, because the hint test reads
    // it. A hint is handled as type 0, whatever type the caller gave.
    const UINT type = DTObjViewHint::Is(record) ? 0 : itemType;
    CRuntimeClass* viewClass = ObjectViewClassOf(type);

    // Each tape of the catalog gets a view of its own.
    if (!m_objectView || type != m_lastItemType || static_cast<ItemType>(type) == ItemType::CatalogTape) {
        // Destroying the window also deletes the view, so the pointer must be replaced at once.
        // What the old view remembered, such as the last media object, goes with it.
        if (m_objectView) m_objectView->DestroyWindow();
        m_objectView = viewClass ? CreateInfoPaneView(viewClass, type) : nullptr;
        m_lastItemType = type;
    }
    if (m_objectView) {
        // If a view class exists but its view couldn't be created, neither branch runs and the old
        // page stays. The null pointer makes the next call try again, even for the same type.
        RenderItemPage(m_objectView, record, type);
    } else if (!viewClass) {
        ShowBlankPage();
    }
}

CRuntimeClass* CDTInfoView::PropertyPaneClass() const {
    // The choice is made once, when the pane is created. The methods below find out by
    // dynamic_cast which of the two views they have.
    return IsBesideGroupTree() ? RUNTIME_CLASS(CDMPropView) : RUNTIME_CLASS(CHtmlCView);
}

void CDTInfoView::RenderItemPage(CView* objectView, void* record, UINT itemType) {
    ShowOptionsButton(ShowsOptionsButton(itemType));
    // The title is reset first, because a page without a title of its own doesn't touch it again.
    SetPageTitle(nullptr, nullptr);

    auto* console = dynamic_cast<CHtmlCView*>(GetPropertyPane());
    if (console != nullptr && PageKindOf(itemType) == PageKind::Blank) {
        for (const char* panel : {"Panel1", "Panel2"}) console->OnUpdateMessage(" ", panel);
    }

    const ItemPage page = DescribeItem(objectView, record, itemType);
    // Each part of the page is optional. A part that is not set leaves its holder as it was, while
    // one that is set but empty overwrites it, so an empty ItemPage keeps the earlier rows on
    // screen.
    if (page.title) SetPageTitle(page.title->text, page.title->image);
    if (page.folderName) SetFolderName(*page.folderName);
    if (page.folderNameHtml) WriteHolder(kFolderNameHolder, *page.folderNameHtml);
    if (page.rows) ShowPropertyFrame(*page.rows);
}

ItemPage CDTInfoView::DescribeItem(CView* objectView, void* record, UINT itemType) const {
    const CDTTreeView* sources = SourceTreePane(*this);
    const CTreeItem* current = sources != nullptr ? CurrentItemOf(sources->GetDiskWnd()) : nullptr;
    const bool showsTrv = GetExplorer() != nullptr && GetExplorer()->IsTRVSelected();
    // The record has no type of its own that is checked here. The casts below trust the item type,
    // so the caller must pass the pair that belongs together.
    const auto* item = static_cast<const tree_item_data*>(record);

    switch (const PageKind kind = PageKindOf(itemType)) {
        // The view keeps the bare pointer, so the record has to outlive its use as the hint.
        case PageKind::Hint: dynamic_cast<CDTObjViewX&>(*objectView).SetViewHint(record); return {};
        case PageKind::Group: return showsTrv ? RenderTRVPage() : RenderGroupPage(static_cast<CDMGroup*>(record));
        case PageKind::MediaObject:
            if (showsTrv) return RenderTRVMediaPage();
            return RenderDMObjectPage(ksGetMDIChildHost(this), static_cast<CDMObject*>(record),
                                      dynamic_cast<CDTObjViewX&>(*objectView).m_lastMediaObject);
        case PageKind::Media: {
            ItemPage page = RenderMediaPage(ksGetMDIChildHost(this), item != nullptr ? item->media : nullptr);
            if (item != nullptr) page.folderName = FieldText(item->name);
            return page;
        }
        case PageKind::DbAgent:
            // A source pane without a disk tree gets no agent page. With no source pane at all the
            // page is still rendered, with a null current item.
            if (sources != nullptr && sources->GetDiskWnd() == nullptr) return {CString{}};
            return RenderDBAgentPage(item, current);
        case PageKind::DbObject: return RenderDBObjectPage(static_cast<const DBObjectInfo*>(record), current);
        case PageKind::CatalogEntry:
        case PageKind::CatalogObject:
        case PageKind::CatalogTape:
        case PageKind::CatalogSession:
        case PageKind::CatalogSize: return DescribeCatalogItem(kind, static_cast<const DTVersionData*>(record));
        case PageKind::Generic:
            // A catalog item's record is shorter, but starts with the same two texts.
            if (item != nullptr) return RenderGenericPage(FieldText(item->name), FieldText(item->parentPath));
            [[fallthrough]];
        case PageKind::Blank: return {};
        // A null record is replaced by an empty one, so the disk pages can take a reference. It is
        // a temporary that ends with this statement.
        default: return DescribeDiskItem(kind, item != nullptr ? *item : tree_item_data{}, current);
    }
}

ItemPage CDTInfoView::DescribeCatalogItem(PageKind kind, const DTVersionData* record) const {
    const ServerType serverType = ksGetMDIChildHostType(this);
    const CatalogSource catalog{ksGetDBHandle(ksGetMDIChildHost(this), serverType), serverType};
    // With no open catalog the empty page leaves the folder name and rows on screen unchanged.
    if (!IsCatalogOpen(catalog.session)) return {};

    // A tape is described from the current item of the source pane's catalog tree, not from the
    // record. It therefore has to come before the null test on the record.
    if (kind == PageKind::CatalogTape) {
        const CDTTreeView* sources = SourceTreePane(*this);
        const CTreeItem* tape = sources != nullptr ? CurrentItemOf(sources->GetDBttWnd()) : nullptr;
        return tape != nullptr && tape->m_locData ? RenderCatalogTapePage(catalog, tape->m_locData->m_tape)
                                                  : ItemPage{};
    }
    if (record == nullptr) return {};
    switch (kind) {
        case PageKind::CatalogEntry: return RenderCatalogEntryPage(catalog, *record);
        case PageKind::CatalogObject: return RenderCatalogObjectPage(catalog, *record);
        case PageKind::CatalogSize: return RenderCatalogSizePage(catalog, *record);
        // Sessions end up here, since tapes have already returned above.
        default: return RenderCatalogPage(catalog, *record);
    }
}

void CDTInfoView::ShowBlankPage() {
    SetPageTitle(nullptr, nullptr);
    ShowOptionsButton(false);
    SetFolderName("");
    // Empty rows still go through the frame and the tab strip, unlike ClearPropertyPage, which
    // writes empty text to the holders directly.
    ShowPropertyFrame("");
}

void CDTInfoView::ClearPropertyPage() {
    for (const char* holder : kPageHolders) WriteHolder(holder, "");
    WriteHolder("SubOptions", "");
    SetFolderName("");
    SetPageTitle(nullptr, nullptr);
}

void CDTInfoView::ShowPropertyFrame(const CString& rows) {
    // The tab gets its title only when there are rows to show under it.
    BuildTabStrip(rows.IsEmpty() ? CString{} : LoadText(IDS_PAGE_TAB));
    WriteHolder(kPropertiesHolder, FrameRows(rows));
}

void CDTInfoView::BuildTabStrip(const CString& title) {
    WriteHolder(kTabsHolder, MakeTabStrip(title));
}

void CDTInfoView::SetFolderName(const CString& text) {
    // The name is taken as plain text and escaped. Text that is already HTML has to go through
    // WriteHolder, as folderNameHtml does.
    WriteHolder(kFolderNameHolder, EscapeHtml(text));
}

void CDTInfoView::SetPageTitle(const char* text, const char* image) {
    auto* console = dynamic_cast<CHtmlCView*>(GetPropertyPane());
    // The escaped text is a temporary that lives until ChangeTitle returns. Only the console's
    // view has a title; beside the group tree the call does nothing.
    if (console != nullptr) console->ChangeTitle(text != nullptr ? EscapeHtml(text).GetString() : nullptr, image);
}

void CDTInfoView::ShowOptionsButton(bool show) {
    auto* console = dynamic_cast<CHtmlCView*>(GetPropertyPane());
    if (console != nullptr) console->ShowHideOptionsButton(show ? "visible" : "hidden", "OptionsButton");
}

// Beside the group tree the page is the device property view's, whose tabs and rows have the same holders.
void CDTInfoView::WriteHolder(const char* id, const CString& html) {
    if (auto* console = dynamic_cast<CHtmlCView*>(GetPropertyPane())) {
        console->SetInnerHTMLText("DIV", id, html);
    } else if (auto* devices = dynamic_cast<CDMPropView*>(GetPropertyPane())) {
        // If the pane is neither view, or there is none, the text is dropped silently.
        devices->SetElementHtml("DIV", id, html);
    }
}
