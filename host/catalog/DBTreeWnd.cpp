/*
 * Shows a backup catalog as a tree in one of three views, and turns ticks in it into restore
 * choices and stored choices back into ticks. Below the top level, items are read from the catalog
 * of m_session on demand, so finding an object goes through Reveal, which loads the way down to
 * it. SetVersion makes an item stand for another backup of its object, and packaging collects the
 * result through GetSelectedItems. InitializeView sets the session and the view that the other
 * methods read, and the restore-sequence mode limits the tree to one ticked session.
 */
#include "DT/platform/DBTreeWnd.h"

#include <algorithm>

#include "DT/platform/Console.h"
#include "DT/platform/Messages.h"
#include "framework/Resources.h"
#include "host/catalog/CatalogItems.h"
#include "host/catalog/RestoreNodes.h"
#include "host/site/Faults.h"
#include "host/treekit/DialogHook.h"
#include "host/treekit/ItemTraits.h"
#include "host/treekit/TreeIds.h"
#include "host/treekit/TreeStyles.h"

using namespace host;

namespace {

bool IsOfDatabaseAgent(const CTreeItem* item) {
    return GetDatabaseProduct(item) != DatabaseProduct::None;
}

bool IsOfRegistry(const CTreeItem* item) {
    return item->m_locData && item->m_locData->m_sourceKind == SourceKind::Registry;
}

// A ticked machine or tape stands for all its volumes or sessions.
void CollectSelected(CAbstractTree& tree, CTreeItem* first, std::vector<CTreeItem*>& selected) {
    // An unticked item is skipped with its whole branch, and a ticked one is taken without going
    // below it, because it covers what it holds. Partly ticked items and holders are walked
    // further. A ticked holder is loaded first, since its children may not have been read yet.
    for (CTreeItem* item = first; item; item = item->GetNextSibling()) {
        if (item->GetTick() == TickState::Unticked) continue;
        const bool holder = item->m_locData && item->m_locData->m_objectKind == CatalogObjectKind::NoVersions;
        if (item->GetTick() == TickState::Ticked && !holder) {
            selected.push_back(item);
            continue;
        }
        if (item->GetTick() == TickState::Ticked) tree.LoadChildren(item);
        CollectSelected(tree, item->GetFirstChild(), selected);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDBTreeWnd, CTreeWnd)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDBTreeWnd::OnServerChange)
    ON_MESSAGE(WM_DT_USE_RESTORE_SEQ, &CDBTreeWnd::OnUseRestoreSequence)
END_MESSAGE_MAP()

BOOL CDBTreeWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // A style for which TicksOfTreeStyle has no answer makes no window, and the result is FALSE.
    const std::optional<bool> ticks = host::TicksOfTreeStyle(style);
    return ticks && !faults::Hit("CDBTreeWnd::Create") && CreateTree(*ticks, kWindowStyle, rect, parent, id);
}

// An empty server name means the host of the MDI child that the window is in. The view and the
// session have to be set before UpdateTapeView, which reads both.
void CDBTreeWnd::InitializeView(CatalogView view, const CString& server) {
    ClearReportList();
    DeleteAllItems();
    m_view = view;
    m_tapeView = view == CatalogView::Images   ? kImageTapeView
                 : view == CatalogView::ByTape ? kSessionTapeView
                                               : kNoTapeView;
    m_session = ksGetDBHandle(server.IsEmpty() ? ksGetMDIChildHost(this) : server, ksGetMDIChildHostType(this));
    UpdateTapeView();
    SelectFirstQuietly();
}

void CDBTreeWnd::UpdateTapeView() {
    const Catalog* catalog = Catalog::Of(m_session);
    if (!catalog) return;
    for (auto& item : ReadCatalogTop(*catalog, m_view)) {
        // Items that are there already keep their state; just the names that the top level lacks
        // are added, so this can also run on a filled tree.
        if (!FindChild(nullptr, item->m_name)) AddItem(nullptr, std::move(item));
    }
}

void CDBTreeWnd::ExpandAndSelectFirstItem() {
    ExpandItem(GetFirstItem());
    SelectItem(GetFirstItem());
}

CAbstractTree::Items CDBTreeWnd::ReadChildren(CTreeItem& item) {
    const Catalog* catalog = Catalog::Of(m_session);
    return catalog ? ReadCatalogChildren(*catalog, m_view, item) : Items();
}

// Two sessions of one tape may have the same name.
std::string CDBTreeWnd::IdentityOf(const CTreeItem& item) const {
    return item.m_type == ItemType::CatalogSession ? item.m_displayName.GetString() : item.m_name.GetString();
}

LRESULT CDBTreeWnd::OnServerChange(WPARAM server, LPARAM) {
    m_useSequence = false;
    // The message carries the server's name as a pointer in its first parameter; 0 falls back to
    // the host of the MDI child.
    InitializeView(m_view, server ? reinterpret_cast<const char*>(server) : "");
    if (GetCurrentItem() && IsWindowVisible()) ReportSelection();
    return 0;
}

LRESULT CDBTreeWnd::OnUseRestoreSequence(WPARAM use, LPARAM) {
    // Switching the mode on drops earlier ticks, because it allows one session at a time.
    // Repeating the message with the mode already on clears nothing.
    if (use && !m_useSequence) ClearSelections();
    m_useSequence = use != 0;
    return 0;
}

// Goes down level by level to the item for the object's path and loads the children on the way.
// Null if the id is unknown or if a level has no item that leads to the object.
CTreeItem* CDBTreeWnd::Reveal(DWORD objectId) {
    const Catalog* catalog = Catalog::Of(m_session);
    const CatalogObject* object = catalog ? catalog->Find(objectId) : nullptr;
    CTreeItem* item = object ? GetFirstItem() : nullptr;
    while (item) {
        if (!LeadsTo(*catalog, m_view, *item, *object)) {
            item = item->GetNextSibling();
            continue;
        }
        const CatalogObject* shown = VersionOf(*catalog, *item);
        // Both lists are references into the catalog, so equal addresses mean the same path. An
        // item that shows Monday's backup of a folder is thus also found by the id of Tuesday's
        // backup.
        if (shown && &catalog->Versions(*shown) == &catalog->Versions(*object)) return item;
        LoadChildren(item);
        item = item->GetFirstChild();
    }
    return nullptr;
}

BOOL CDBTreeWnd::ConstructCTreeBranch(DWORD objectId, const CString& /*path*/) {
    const Catalog* catalog = Catalog::Of(m_session);
    const CatalogObject* object = catalog ? catalog->Find(objectId) : nullptr;
    if (!object) return FALSE;
    CTreeItem* item = Reveal(objectId);
    if (!item) {
        // It was gone by the latest full backup, so its volume has to show an earlier state.
        const DWORD top = catalog->SessionOf(*object).top;
        // SetVersion ignores a null item, so a top that Reveal can't find needs no check here.
        SetVersion(Reveal(top), top);
        item = Reveal(objectId);
    }
    if (!item) return FALSE;
    SetVersion(item, objectId);
    SelectItem(item);
    return TRUE;
}

// Gives the item another backup of its object. A null item, an unknown id or the version that is
// already shown changes nothing.
void CDBTreeWnd::SetVersion(CTreeItem* item, DWORD objectId) {
    const Catalog* catalog = Catalog::Of(m_session);
    const CatalogObject* object = catalog && item ? catalog->Find(objectId) : nullptr;
    if (!object || item->m_locData->m_objectId == objectId) return;
    if (item->GetFirstChild()) {
        ClearReportList();
        CollapseItem(item);
        // A partial tick describes children that are about to go, so it can't stay. A full tick is
        // kept and then counts for the new version.
        if (item->GetTick() == TickState::Partly) SetSelectionState(item, TickState::Unticked);
        while (CTreeItem* child = item->GetFirstChild()) Destroy(child);
        // With the flag cleared, the children can be read again, this time from the new version.
        item->m_flags.Clear(ItemFlag::Loaded);
    }
    ShowVersion(*item, *catalog, *object);
    item->m_flags.Set(ItemFlag::ChosenVersion);
    UpdateRow(*item);
    // The current item may have been among the destroyed children.
    if (!GetCurrentItem()) SelectItem(item);
}

// Ticks the objects of a stored job again. The result is -1 without a catalog, in the view by
// machine, or if an object isn't found; in the last case the others are ticked all the same.
int CDBTreeWnd::XUnPackage(const tagKSNODE* nodes, DWORD count) {
    const Catalog* catalog = Catalog::Of(m_session);
    if (!catalog || m_view == CatalogView::ByTree) return -1;
    ClearSelections();
    bool complete = true;
    CTreeItem* first = nullptr;
    for (const auto& [objectId, wanted] : UnpackRestore(*catalog, {nodes, count})) {
        CTreeItem* const item = Reveal(objectId);
        // An object that the catalog no longer has comes with id 0, for which Reveal gives null.
        complete = complete && item;
        if (!item) continue;
        if (wanted->agentData) item->EnsureAgentData() = *wanted->agentData;
        SetSelectionState(item, TickState::Ticked);
        if (!first) first = item;
    }
    // An item may have no row of its own in the tree; its parent is selected then.
    if (first) SelectItem(HasRow(*first) ? first : first->GetParent());
    return complete ? 0 : -1;
}

std::vector<CTreeItem*> CDBTreeWnd::GetSelectedItems() const {
    std::vector<CTreeItem*> selected;
    // Loading more of the tree changes nothing that it says.
    CollectSelected(const_cast<CDBTreeWnd&>(*this), GetFirstItem(), selected);
    return selected;
}

std::vector<CString> CDBTreeWnd::GetSelectedNasServers() const {
    const Catalog* const catalog = Catalog::Of(m_session);
    if (!catalog) return {};
    std::vector<DWORD> objects;
    for (const CTreeItem* item : GetSelectedItems()) {
        if (const CatalogObject* const object = VersionOf(*catalog, *item)) objects.push_back(object->id);
    }
    return catalog->NasServersOf(objects);
}

BOOL CDBTreeWnd::IsDBAgentOnly() const {
    const auto selected = GetSelectedItems();
    // all_of is true for an empty list, so an empty selection has to be ruled out first.
    return !selected.empty() && std::ranges::all_of(selected, IsOfDatabaseAgent);
}

BOOL CDBTreeWnd::IsRegistryOnly() const {
    const auto selected = GetSelectedItems();
    return !selected.empty() && std::ranges::all_of(selected, IsOfRegistry);
}

BOOL CDBTreeWnd::IsRegistryMixWithDir() const {
    const auto selected = GetSelectedItems();
    return std::ranges::any_of(selected, IsOfRegistry) && !std::ranges::all_of(selected, IsOfRegistry);
}

int CDBTreeWnd::IsImageFlagAndNotToOrgDest() const {
    return m_view == CatalogView::Images && !m_toOriginalLocation ? 1 : 0;
}

int CDBTreeWnd::OnTreeSingleSelectedFix(CTreeItem* previous, CTreeItem* next, int) {
    // Contains comes before the tick is read, because the previous item may have been deleted in
    // the meantime.
    if (previous == next || !Contains(previous) || previous->GetTick() == TickState::Unticked) return 0;
    SetSelectionState(previous, TickState::Unticked);
    return 1;
}

CTreeItem* CDBTreeWnd::IsBranchOfDBASQLServer(const CTreeItem* item) {
    return FindAbove(item, [](const CTreeItem& above) {
        const bool agent = above.m_type == ItemType::CatalogDbAgent || above.m_type == ItemType::CatalogSession;
        return agent && above.m_locData && above.m_locData->m_sourceKind == SourceKind::SqlServer;
    });
}

// By machine an item stands for its whole chain of sessions already.
void CDBTreeWnd::CheckDependency() {
    const Catalog* catalog = Catalog::Of(m_session);
    if (!catalog || m_view != CatalogView::ByTape || m_useSequence) return;
    for (const CTreeItem* item : GetSelectedItems()) {
        if (!IsBranchOfDBASQLServer(item)) continue;
        // The chain holds the item's own version and the older ones that it builds on: for a log
        // backup made after a full one, both get ticked. The loop runs over a separate list, so
        // new ticks don't disturb it.
        for (const DWORD needed : catalog->Chain(*VersionOf(*catalog, *item))) {
            SetSelectionState(Reveal(needed), TickState::Ticked);
        }
    }
}

bool CDBTreeWnd::CanItemBeSelected(VISELEM row, CTreeItem* item, TickState state) {
    if (!CTreeWnd::CanItemBeSelected(row, item, state)) return false;
    // While one session at a time is allowed, nothing but a session can be ticked, but a tick can
    // still be taken away from other items.
    return state == TickState::Unticked || !TakesOneSession() || item->m_type == ItemType::CatalogSession;
}

bool CDBTreeWnd::OnMessageTreeSelect(VISELEM, CTreeItem*, TickState state) {
    // The old ticks go before the new one is set, so one session at most stays ticked.
    if (state == TickState::Ticked && TakesOneSession()) ClearSelections();
    return true;
}

void CDBTreeWnd::OnMessageTreeSelected(VISELEM, CTreeItem* item) {
    if (item->GetTick() == TickState::Ticked && IsBranchOfDBASQLServer(item)) CheckDependency();
}

bool CDBTreeWnd::TakesOneSession() const {
    return m_useSequence || IsImageFlagAndNotToOrgDest();
}

// Returns 1 once the menu was shown, even if nothing was chosen from it, and 0 if the item has no
// restore options.
int CDBTreeWnd::DecideRestoreContextMenu(CTreeItem* item, POINT point, int, HMENU) {
    if (!GetMenuEnableFlag(item)) return 0;
    constexpr UINT kOptionsCommand = 1;
    const HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, kOptionsCommand, LoadText(IDS_CATALOG_RESTORE_OPTIONS));
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed, so
    // the command's number must not be 0.
    const UINT chosen = ::TrackPopupMenuEx(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    // The menu runs a message loop of its own, in which the tree can be refilled, so the item is
    // looked for again before it is used.
    if (chosen == kOptionsCommand && Contains(item)) RunTreeDialog(TreeDialog::RestoreOptions, *this, *item);
    return 1;
}

BOOL CDBTreeWnd::GetMenuEnableFlag(const CTreeItem* item) const {
    using enum DatabaseProduct;
    constexpr DatabaseProduct kWithOptions[] = {Oracle, Sybase, Informix, Quillbase, ExchangeDocLevel};
    return std::ranges::count(kWithOptions, GetDatabaseProduct(item)) != 0;
}

void CDBTreeWnd::DoRestoreOptions() {
    if (GetMenuEnableFlag(GetContextItem())) RunTreeDialog(TreeDialog::RestoreOptions, *this, *GetContextItem());
}

// Document-level items are told apart by their place: one right under another such item is a
// folder, one under anything else is a mailbox. Such an item has to have a parent, as its type is
// read without a check.
MessageKind CDBTreeWnd::GetMessageKind(const CTreeItem* item) {
    if (!item || !item->m_locData || item->m_locData->m_objectKind != CatalogObjectKind::DocLevel) {
        return MessageKind::None;
    }
    if (item->m_type == ItemType::CatalogFile) return MessageKind::Message;
    if (item->m_type != ItemType::CatalogDocLevelItem) return MessageKind::None;
    return item->GetParent()->m_type == ItemType::CatalogDocLevelItem ? MessageKind::MessageFolder
                                                                      : MessageKind::Mailbox;
}
