// Selections on their way through the explorer, and what the job window reads from it.

#include <cstring>

#include "DT/common/SharedIds.h"
#include "DT/devviews/views/DeviceListView.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/Explorer.h"
#include "DT/explorer/ServerText.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/panels/CatalogPanels.h"
#include "DT/explorer/panels/GroupPanel.h"
#include "DT/explorer/panels/PathPanel.h"
#include "DT/explorer/panels/RestorePathPanel.h"
#include "DT/explorer/panels/ScanMergePanel.h"
#include "DT/explorer/panels/SessionPanel.h"
#include "DT/explorer/panels/TapePanel.h"
#include "DT/explorer/panels/TrvPanel.h"
#include "DT/explorer/tree/SelectionRecord.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/Console.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/Resources.h"

namespace {

// Passed as the stream count when just the enabled state of the multistreaming control is to
// change.
constexpr int kKeepStreams = -1;
// The one value that picks the restore path panel; EnableComboBox takes every other number as the
// plain path panel.
constexpr int kRestorePanelCombo = 1;

// Has a panel that exists take the values of its controls.
template <class Panel>
Panel* Read(Panel* panel) {
    // A null panel passes straight through, so callers can wrap a lookup in this and test the
    // result once. Fields read without it hold whatever the panel last took from its controls.
    if (panel) panel->ReadControls();
    return panel;
}

// The report list takes every selection as a tree_item_data. A catalog record is shorter than that, and a database
// object's block has none of its fields.
tree_item_data AsTreeItem(ItemType type, const char* record, bool fromCatalog) {
    // Zeroed first, so whatever the record does not supply reads as zero or as empty text.
    tree_item_data item{};
    if (fromCatalog) {
        // Copies the length of the catalog record, since copying a whole tree_item_data would read
        // past the end of the source.
        std::memcpy(&item, record, sizeof(DTVersionData));
    } else if (!IsDatabaseObject(type)) {
        std::memcpy(&item, record, sizeof(item));
    }
    // Set after the copy, which would otherwise overwrite it. For a database object outside the
    // catalog this is the one field filled here.
    item.itemType = type;
    return item;
}

}  // namespace

CDTExpTBarTree* CDTExplorer::GetTBTreeWnd() const {
    return FindPanel<CDTExpTBarTree>();
}

CDTExpTBarSess* CDTExplorer::GetTBarSessWnd() const {
    return FindPanel<CDTExpTBarSess>();
}

CDTExpTBarQury* CDTExplorer::GetTBQueryWnd() const {
    return FindPanel<CDTExpTBarQury>();
}

CDTExpTBarGroup* CDTExplorer::GetTBarGroupWnd() const {
    return FindPanel<CDTExpTBarGroup>();
}

CDTExpTBarSMDisk* CDTExplorer::GetDTExpTBarSMDisk() const {
    return FindPanel<CDTExpTBarSMDisk>();
}

CDTExpTBarSMDisk2* CDTExplorer::GetDTExpTBarSMDisk2() const {
    return FindPanel<CDTExpTBarSMDisk2>();
}

// The one panel that names the explorer's group and medium; the path explorers have none.
MediaPanel* CDTExplorer::GetMediaPanel() const {
    // The TRV panel counts only while m_trvEnabled is set; otherwise the general lookup decides.
    // Most getters and setters of group and medium below go through this choice.
    if (auto* trv = FindPanel<CDTExpTBarTRV>(); trv && m_trvEnabled) return trv;
    return FindPanel<MediaPanel>();
}

// That panel, where typing in it holds off the tree's refreshes.
MediaPanel* CDTExplorer::GetEditablePanel() const {
    // With null from here, the three Is...Edited queries answer 0, so a session source or a media
    // destination with TRV never reports an edit.
    const bool trv = m_type == DTEXP_MEDIA_DEST && m_trvEnabled;
    return trv || m_type == DTEXP_SESSION_SOURCE ? nullptr : GetMediaPanel();
}

// Serves the disk and database trees: the record is widened to a tree_item_data, sent to the info
// pane and then shown as a path. The longer overload below serves selections that name a group and
// a medium.
int CDTExplorer::TreeViewSelChange(UINT itemType, char* record) {
    if (!record) return 0;
    if (m_infoPane) m_infoPane->ShowItemProperties(itemType, record);

    // The disk tree is preferred. The record's layout is judged separately, by whether a database
    // tree exists.
    CWnd* tree = GetDiskWnd() ? static_cast<CWnd*>(GetDiskWnd()) : GetDBttWnd();
    tree_item_data item = AsTreeItem(static_cast<ItemType>(itemType), record, GetDBttWnd() != nullptr);
    item.explorerType = m_type;
    // The handler takes ownership of the record, so it gets a heap copy; the local item stays
    // valid for ShowPathOf. Without a tree no copy is made.
    if (tree) OnUpdateMessage(reinterpret_cast<WPARAM>(tree), reinterpret_cast<LPARAM>(new tree_item_data(item)));
    ShowPathOf(item);
    return 0;
}

void CDTExplorer::ShowPathOf(const tree_item_data& item) {
    const CDiskTreeWnd* tree = GetDiskWnd();
    const bool onAgent = tree && CDiskTreeWnd::IsAgent(item.itemType);
    // An agent is shown under the type of the machine it runs on, while the original item type
    // still decides the path below.
    const ItemType type = onAgent ? tree->GetAgentMachineType() : item.itemType;
    // An optical library leaves the path empty, whatever its record holds.
    CString path = item.itemType == ItemType::OpticalLibrary ? CString() : FieldText(item.path);

    if (CDTExpTBarSMDisk* panel = GetDTExpTBarSMDisk()) {
        if (tree) panel->TakeItemType(type);
        panel->TakePath(path);
    }
    if (CDTExpTBarSMDisk2* panel = GetDTExpTBarSMDisk2()) {
        if (tree) panel->TakeItemType(type);
        // Converted for the restore panel alone, and only here, after the other panel has taken
        // the path as it came.
        if (onAgent && type == ItemType::NetWareAgent) path.OemToAnsi();
        panel->TakePath(path);
    }
}

int CDTExplorer::TreeViewSelChange(UINT itemType, char* record, const char* group, const char* mediaName,
                                   DWORD randomId, DWORD sequence, BOOL update) {
    // Of the restore source's modes, only restore by session goes on from here; in the others
    // neither the info pane nor the media panel changes.
    if (m_type == DTEXP_RESTORE_SOURCE && m_mode != DTMM_RESTORE_BY_SESSION) return 0;
    if (m_infoPane) m_infoPane->ShowItemProperties(itemType, record);
    // A group or a medium comes as its device object, which ends long before a record's last word.
    const auto type = static_cast<ItemType>(itemType);
    const bool isDeviceObject = type == ItemType::MediaGroup || type == ItemType::MediaObject;
    // Writes into the caller's own record, so the memory must be writable and as long as a
    // tree_item_data.
    if (record && !isDeviceObject) reinterpret_cast<tree_item_data*>(record)->explorerType = m_type;
    if (CTapeTreeWnd* tree = GetTapeWnd(); tree && m_infoPane) {
        m_infoPane->TreeViewSelChange(reinterpret_cast<WPARAM>(tree), reinterpret_cast<LPARAM>(record));
    }
    // With update FALSE the panel keeps its group and medium although the info pane has moved on.
    // The selection carries an empty pool.
    if (MediaPanel* panel = GetMediaPanel(); panel && update) {
        panel->TakeSelection({group, mediaName, randomId, sequence, {}});
    }
    return 0;
}

LRESULT CDTExplorer::OnUpdateMessage(WPARAM tree, LPARAM recordAddress) {
    // Owns the record from the first line: with an info pane it is handed on by release, without
    // one it is deleted on return. The caller must pass a record made with new and not use it
    // afterwards.
    std::unique_ptr<tree_item_data> record(reinterpret_cast<tree_item_data*>(recordAddress));
    if (m_infoPane) m_infoPane->OnUpdateMessage(reinterpret_cast<CWnd*>(tree), record.release());
    return 1;
}

LRESULT CDTExplorer::OnUseRestoreSeq(WPARAM use, LPARAM sequence) {
    if (m_infoPane) m_infoPane->SendMessage(WM_DT_USE_RESTORE_SEQ, use, sequence);
    if (CDBTreeWnd* tree = GetDBttWnd()) tree->SendMessage(WM_DT_USE_RESTORE_SEQ, use, sequence);
    return 0;
}

void CDTExplorer::ChangeTRVView(BOOL on) {
    // Does nothing unless the pane holds a group tree.
    if (m_treeType != DTTREE_GROUP || !GetGroupTreeWnd()) return;
    m_treePane->ChangeView(on);
    if (on) {
        // Switching the view on is reported as a selection of its own: a zeroed record that
        // carries just the TrvView type, with no group or medium. Switching it off sends no such
        // selection.
        tree_item_data record{};
        record.itemType = ItemType::TrvView;
        TreeViewSelChange(static_cast<UINT>(record.itemType), reinterpret_cast<char*>(&record), nullptr, nullptr, 0, 0,
                          TRUE);
    }
    m_treePane->UpdateRightPane2(TRUE);
}

void CDTExplorer::SelFirstItem(CEdit* groupEdit, CEdit* mediaEdit) {
    CTapeTreeWnd* tree = GetTapeWnd();
    if (!groupEdit || !mediaEdit || m_treeType != DTTREE_GROUP || !tree) return;
    const CString group = groupEdit->GetWindowText();
    const CString mediaName = mediaEdit->GetWindowText();

    // The group is opened only if the search succeeds and yields a medium name, so that a medium
    // inside it can be shown.
    int groupIndex = -1;
    CString found;
    if (tree->FindGroupAndTape(group, groupIndex, mediaName, found) && !found.IsEmpty()) tree->ExpandGroup(groupIndex);
    // Passes the name that the search stored, not the text typed in the box.
    tree->SetCurSelItem(group, found);
    m_treePane->UpdateRightPane2(FALSE);
}

void CDTExplorer::SetData2(CString group, CString mediaName, DWORD randomId, DWORD sequence, CString pool) {
    // Only the group is upper-cased; the medium's name keeps its case.
    group.MakeUpper();
    // A scan or merge source ignores the caller's pool and always takes the default one.
    if (m_type == DTEXP_SCANMERGE_SOURCE) pool = MediaPanel::kDefaultPool;
    if (MediaPanel* panel = GetMediaPanel()) panel->TakeSelection({group, mediaName, randomId, sequence, pool});
}

void CDTExplorer::SetGroupName(CString group) {
    group.MakeUpper();
    if (MediaPanel* panel = GetMediaPanel()) panel->ShowName(&MediaPanel::m_group, group);
}

void CDTExplorer::SetTapeName(CString mediaName) {
    if (MediaPanel* panel = GetMediaPanel()) panel->ShowName(&MediaPanel::m_mediaName, mediaName);
}

void CDTExplorer::SetDiskPath(const char* path) {
    if (CDTExpTBarSMDisk2* panel = GetDTExpTBarSMDisk2()) panel->TakePath(path);
}

void CDTExplorer::UpDateParallelStream(int streams, BOOL enable) {
    CDTExpTBarGroup* panel = GetTBarGroupWnd();
    // Only a media destination without TRV has this setting; elsewhere the call has no effect.
    if (m_type != DTEXP_MEDIA_DEST || m_trvEnabled || !panel) return;
    // Only zero or nonzero matters: 4 switches multistreaming on, 0 switches it off, and -1 leaves
    // it as it is while the next line still applies.
    if (streams != kKeepStreams) panel->SetMultistreaming(streams != 0);
    panel->EnableMultistreaming(enable);
}

void CDTExplorer::EnableComboBox(int which) {
    PathPanel* panel =
        which == kRestorePanelCombo ? static_cast<PathPanel*>(GetDTExpTBarSMDisk2()) : GetDTExpTBarSMDisk();
    if (panel) panel->EnableTypeCombo(true);
}

// A session on a medium does not say where its files came from.
void CDTExplorer::EnableOriginalLocation(BOOL enable) {
    // Called on one explorer but acts on the destination's panel, which is reached through the
    // owner. The mode tested below is this explorer's own, not the destination's.
    const CDTExplorer* destination = m_owner ? m_owner->GetDestWnd() : nullptr;
    CDTExpTBarSMDisk2* panel = destination ? destination->GetDTExpTBarSMDisk2() : nullptr;
    if (panel) panel->EnableOriginalLocation(enable && m_mode != DTMM_RESTORE_BY_SESSION);
}

void CDTExplorer::EnableExtendedScanMerge(BOOL show) {
    if (auto* panel = FindPanel<CDTExpTBarScanMerge>()) panel->ShowExtendedControls(show);
}

void CDTExplorer::CheckTRVEnabled(const char* server) {
    // The answer is kept in m_trvEnabled, on which GetMediaPanel, GetEditablePanel and
    // UpDateParallelStream depend, so it must be asked again when the server changes.
    m_trvEnabled = ksGetVarnholtProductInfo(server, Product::Trv, nullptr) != FALSE;
}

CString CDTExplorer::GetDeviceGroup() {
    MediaPanel* panel = Read(GetMediaPanel());
    if (!panel) return {};
    // In the group panel a typed name such as "daily" becomes "DAILY" in the panel's field itself.
    // The localized text for any group is left alone, because upper-casing would stop it from
    // matching that text exactly.
    if (panel == GetTBarGroupWnd() && panel->m_group.CompareNoCase(LoadText(IDS_ANY_GROUP)) != 0) {
        panel->m_group.MakeUpper();
    }
    return panel->m_group;
}

CString CDTExplorer::GetTapeName() {
    const MediaPanel* panel = Read(GetMediaPanel());
    // The panel holds the name as displayed; the job needs it in the form for the explorer's host
    // type.
    return panel ? ToServerText(panel->m_mediaName, GetHostType()) : CString();
}

void CDTExplorer::GetTapeIDSeq(DWORD& randomId, DWORD& sequence) {
    // Takes the stored identity without reading the controls. Without a panel both outputs stay
    // untouched, so callers must initialize them.
    if (const MediaPanel* panel = GetMediaPanel()) {
        randomId = panel->m_randomId;
        sequence = panel->m_sequence;
    }
}

bool CDTExplorer::HoldsLoadedMedium() const {
    const MediaPanel* panel = GetMediaPanel();
    return panel && panel->HoldsLoadedIdentity();
}

std::optional<DWORD> CDTExplorer::GetTypedMediaSequence() {
    const auto* panel = Read(FindPanel<CDTExpTBarScanMerge>());
    // No value means that the panel is absent or does not count sequences, which differs from a
    // sequence of 0.
    if (!panel || !panel->CountsMediaSequences()) return std::nullopt;
    return panel->m_sequence;
}

void CDTExplorer::GetRestoreTapeIDSeq(int& use, DWORD& sequence) {
    if (m_mode == DTMM_RESTORE_BY_TAPE) {
        const auto* panel = Read(FindPanel<CDTExpTBarTape>());
        use = panel->m_useSequence;
        // A sequence that is not in use is reported as 0, even if the panel still holds a number.
        sequence = use ? panel->m_sequence : 0;
    } else if (m_mode == DTMM_RESTORE_BY_SESSION) {
        // By session just the use flag is set and the sequence stays as the caller left it. In the
        // remaining modes neither output is written.
        use = Read(GetTBarSessWnd())->m_useSequence;
    }
}

UINT CDTExplorer::GetSessionNumber() {
    // The session panel wins over the scan and merge panel, whose first session is the answer
    // otherwise; 0 means that neither exists.
    if (const auto* panel = Read(GetTBarSessWnd())) return panel->m_session;
    const auto* panel = Read(FindPanel<CDTExpTBarScanMerge>());
    return panel ? panel->m_firstSession : 0;
}

UINT CDTExplorer::GetSessionNumberTo() {
    const auto* panel = Read(FindPanel<CDTExpTBarScanMerge>());
    return panel ? panel->m_lastSession : 0;
}

DWORD CDTExplorer::GetTapeOption() {
    const auto* panel = Read(FindPanel<CDTExpTBarScanMerge>());
    return panel ? panel->m_options : 0;
}

UINT CDTExplorer::GetStreamNumber() {
    const auto* panel = Read(GetTBarSessWnd());
    return panel ? panel->m_stream : 0;
}

CString CDTExplorer::GetMediaPoolName() {
    CDTExpTBarGroup* panel = GetTBarGroupWnd();
    return panel ? panel->GetMediaPoolName() : CString();
}

CString CDTExplorer::GetMediaPoolNameForScanMerge() {
    // Reads the pool as stored, without taking the controls' values. Explorers other than a media
    // destination fall back to the default pool.
    if (const auto* panel = FindPanel<CDTExpTBarScanMerge>()) return panel->m_pool;
    return m_type == DTEXP_MEDIA_DEST ? GetMediaPoolName() : CString(MediaPanel::kDefaultPool);
}

CString CDTExplorer::GetDiskPath() {
    const CDTExpTBarSMDisk* panel = GetDTExpTBarSMDisk();
    return panel ? panel->GetPathForJob() : CString();
}

CString CDTExplorer::GetDiskPath2(int& originalLocation) {
    const CDTExpTBarSMDisk2* panel = GetDTExpTBarSMDisk2();
    if (!panel) return {};
    // Written only when the panel exists, so the caller's initial value stands otherwise.
    originalLocation = panel->IsOriginalLocation();
    return panel->GetPathForJob();
}

int CDTExplorer::GetDestinationType() {
    const CDTExpTBarSMDisk* panel = GetDTExpTBarSMDisk();
    return static_cast<int>(panel ? panel->GetDestinationType() : DestinationType::None);
}

int CDTExplorer::GetDestinationType2(int& originalLocation) {
    const CDTExpTBarSMDisk2* panel = GetDTExpTBarSMDisk2();
    if (panel) originalLocation = panel->IsOriginalLocation();
    return static_cast<int>(panel ? panel->GetDestinationType() : DestinationType::None);
}

int CDTExplorer::GetDistinguishByMediaNameOnlyFlag() {
    const CDTExpTBarGroup* panel = GetTBarGroupWnd();
    return panel && panel->IsByNameOnly();
}

int CDTExplorer::GetCurrentInfo(CString& group, CString& mediaName, DWORD* randomId, DWORD* sequence,
                                DMGenericTapeInfo* info) {
    // These defaults hold when neither view fills them in. The id, sequence and info outputs get
    // no default here.
    group.Empty();
    mediaName = LoadText(IDS_DM_ANY_NAME);
    if (m_treeType != DTTREE_GROUP) return 0;
    CDMListView* list = GetListCtrl();
    if (list && list->GetCurrentInfo(group, mediaName, randomId, sequence, info)) return 1;

    // Asked only when the list has nothing to offer. The result then says that a tree exists, not
    // that it had a selection.
    CDMGroupTreeWnd* tree = GetGroupTreeWnd();
    if (tree) tree->GetCurrentInfo(group, mediaName, randomId, sequence, info);
    return tree != nullptr;
}

int CDTExplorer::IsMediaEdited() const {
    const MediaPanel* panel = GetEditablePanel();
    return panel && panel->m_mediaEdited;
}

int CDTExplorer::IsGroupEdited() const {
    const MediaPanel* panel = GetEditablePanel();
    return panel && panel->m_groupEdited;
}

int CDTExplorer::IsMediaPoolEdited() const {
    const auto* panel = dynamic_cast<const CDTExpTBarGroup*>(GetEditablePanel());
    return panel && panel->IsPoolEdited();
}

int CDTExplorer::IsTRVSelected() const {
    const auto* panel = dynamic_cast<const CDTExpTBarTRV*>(GetMediaPanel());
    return panel && panel->IsTrvViewChecked();
}

int CDTExplorer::IsTRVUnselected() const {
    // Not the plain opposite of IsTRVSelected: without a TRV panel both answer 0.
    const auto* panel = dynamic_cast<const CDTExpTBarTRV*>(GetMediaPanel());
    return panel && !panel->IsTrvViewChecked();
}

int CDTExplorer::DecideEnableContextMenu(MgrWndType window, int tab, UINT command) {
    return m_treePane && m_treePane->DecideEnableContextMenu(window, tab, command, nullptr);
}
