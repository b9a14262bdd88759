/*
 * Lets a restore go to the original location or to a path, as a check box says. The start, a
 * click, a loaded job and EnableOriginalLocation all lead to OnOriginalLocation, which settles the
 * choice, passes it to the job and the source's tree, sets up the path row and refills the
 * explorer's tree. While a path is chosen, m_path is what the typed text is compared with: on the
 * same machine the type follows the tree, on another one the user picks it.
 */
#include "DT/explorer/panels/RestorePathPanel.h"

#include "DT/explorer/Explorer.h"
#include "DT/explorer/ServerText.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/DiskTreeWnd.h"
#include "framework/App.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"

namespace {

constexpr int kLeftMargin = 2;
constexpr int kGapBelowCheckBox = 3;

bool IsNetWareImage(const CTreeItem& item) {
    // An item without location data counts as no NetWare image.
    return item.m_locData && (item.m_locData->m_sourceKind == SourceKind::NetWareImage ||
                              item.m_locData->m_sourceKind == SourceKind::NetWareRawImage);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTExpTBarSMDisk2, PathPanel)
    ON_BN_CLICKED(IDC_PATH_PANEL_ORIGINAL, &CDTExpTBarSMDisk2::OnOriginalLocation)
    ON_EN_CHANGE(IDC_PATH_PANEL_PATH, &CDTExpTBarSMDisk2::OnPathTyped)
    ON_EN_SETFOCUS(IDC_PATH_PANEL_PATH, &CDTExpTBarSMDisk2::OnEnterPath)
    ON_EN_KILLFOCUS(IDC_PATH_PANEL_PATH, &CDTExpTBarSMDisk2::OnLeavePath)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDTExpTBarSMDisk2::CDTExpTBarSMDisk2(CDTExplorer& explorer) : PathPanel(IDD_PANEL_RESTORE_PATH, explorer) {}

BOOL CDTExpTBarSMDisk2::OnInitDialog() {
    PathPanel::OnInitDialog();
    SetUpControls(RestoreDestinationChoices(KSVctlGetLanguageId()));
    SetChecked(IDC_PATH_PANEL_ORIGINAL, HostType() != ServerType::Unix);
    // Setting a check box from code raises no BN_CLICKED, so the handler is called by hand.
    OnOriginalLocation();
    return TRUE;
}

bool CDTExpTBarSMDisk2::IsOriginalLocation() const {
    return IsChecked(IDC_PATH_PANEL_ORIGINAL);
}

CString CDTExpTBarSMDisk2::GetPathForJob() const {
    return IsOriginalLocation() ? CString() : ToServerText(EnteredPath(), HostType());
}

void CDTExpTBarSMDisk2::EnableOriginalLocation(BOOL enable) {
    // On a Unix server a request to enable changes nothing, neither the check nor the box's
    // enabled state.
    if (enable && HostType() == ServerType::Unix) return;
    // Disabling while a path is already chosen skips the switch, since UseChosenPath would wipe
    // that path.
    if (enable || IsOriginalLocation()) {
        SetChecked(IDC_PATH_PANEL_ORIGINAL, enable);
        OnOriginalLocation();
    }
    EnableDlgItems({IDC_PATH_PANEL_ORIGINAL}, enable);
}

void CDTExpTBarSMDisk2::OnOriginalLocation() {
    // A refusal checks the box again before its state is read, so that all the steps below see the
    // final choice.
    if (!IsOriginalLocation() && !MayRestoreElsewhere()) SetChecked(IDC_PATH_PANEL_ORIGINAL, true);
    const bool original = IsOriginalLocation();

    ExplorerOwner& job = *m_explorer.GetDTWnd();
    job.SetOriginalLocationFlag(original);
    if (const CDTExplorer* source = job.GetSrcWnd(); source && source->GetDBttWnd()) {
        source->GetDBttWnd()->SetRestoreToOriginalLocation(original);
    }
    EnableDlgItems({IDC_PATH_PANEL_PATH, IDC_PATH_PANEL_TYPE_LABEL}, !original);
    if (original) {
        UseOriginalLocation();
    } else {
        UseChosenPath();
    }
    // The tree is refilled last, because UseChosenPath still takes the type from its current item.
    ResetTree();
}

// Images go elsewhere one at a time, and those of a NetWare server not at all.
bool CDTExpTBarSMDisk2::MayRestoreElsewhere() {
    const CDTExplorer* source = m_explorer.GetDTWnd()->GetSrcWnd();
    // The limits concern a source in DTMM_RESTORE_MODE4 with a tape view; any other source passes.
    CDBTreeWnd* images = source && source->GetMultiMode() == DTMM_RESTORE_MODE4 ? source->GetDBttWnd() : nullptr;
    if (!images || images->GetTapeView() == kNoTapeView) return true;

    const std::vector<CTreeItem*> selected = images->GetSelectedItems();
    // Several images do not stop the switch: after the message they are deselected and the result
    // is still true. A single NetWare image on a NetWare server gives false, and the box is
    // checked again.
    if (selected.size() > 1) {
        AfxMessageBox(IDS_PATH_PANEL_ONE_IMAGE_ONLY, MB_OK);
        images->ClearSelections();
    } else if (selected.size() == 1 && HostType() == ServerType::NetWare && IsNetWareImage(*selected.front())) {
        AfxMessageBox(IDS_PATH_PANEL_IMAGE_NEEDS_ORIGINAL, MB_OK);
        return false;
    }
    return true;
}

void CDTExpTBarSMDisk2::UseOriginalLocation() {
    const CDTTreeView* pane = m_explorer.GetTreeViewWnd();
    // A machine name in the edit is no path to keep, so here m_path stays as it is and just the
    // flag falls. The edit has to be read before ShowPathText replaces its text.
    if (pane && m_showsMachineName && !pane->IsDBAgentOnly()) {
        m_showsMachineName = false;
    } else {
        m_path = EnteredPath();
    }
    ShowPathText(LoadText(IDS_PATH_PANEL_ORIGINAL_LOCATION));
    // The new text can raise EN_CHANGE, and OnPathTyped then opens the combo, so clearing and
    // closing it come after.
    m_typeCombo.SetCurSel(CB_ERR);
    EnableTypeCombo(false);
}

void CDTExpTBarSMDisk2::UseChosenPath() {
    const CDTTreeView* pane = m_explorer.GetTreeViewWnd();
    const CString machine = pane ? pane->GetMyComputerNameForDBOnly() : CString();
    TakeTypeOfCurrentItem();
    if (machine.IsEmpty()) {
        // Emptied before the edit is: OnPathTyped, if the new text triggers it, then compares two
        // empty paths, finds the same machine and keeps the type just taken from the tree.
        m_path.Empty();
    } else {
        m_showsMachineName = true;
    }
    ShowPathText(machine);
}

void CDTExpTBarSMDisk2::ResetTree() {
    CDiskTreeWnd* tree = m_explorer.GetDiskWnd();
    if (!tree) return;
    tree->Initialize(IsOriginalLocation(), TRUE);
    if (!IsOriginalLocation()) return;
    m_explorer.SendMessageToDescendants(WM_DT_REFRESH_CHECKS);
    ClearPropertyPage();
}

void CDTExpTBarSMDisk2::ClearPropertyPage() {
    if (CDTInfoView* info = m_explorer.GetInfoViewWnd()) info->ClearPropertyPage();
}

void CDTExpTBarSMDisk2::ShowPathText(const CString& text) {
    m_pathText = text;
    WriteControls();
}

void CDTExpTBarSMDisk2::TakePath(const CString& path) {
    // Set before the edit, so that an OnPathTyped raised by the new text compares the path with
    // itself and does not clear the type.
    m_path = path;
    if (!IsOriginalLocation()) ShowPathText(path);
}

void CDTExpTBarSMDisk2::TakeLoadedPath(const CString& path) {
    SetChecked(IDC_PATH_PANEL_ORIGINAL, path.IsEmpty());
    // The switch has to precede TakePath, as UseChosenPath empties m_path and the edit or puts the
    // machine's name there.
    OnOriginalLocation();
    TakePath(path);
}

void CDTExpTBarSMDisk2::TakeItemType(ItemType item) {
    TakeType(RestoreDestinationOf(item, m_explorer.GetDiskWnd()));
}

void CDTExpTBarSMDisk2::TakeType(DestinationType type) {
    // A type with an entry is selected and closes the combo; one without an entry clears the
    // selection and opens it for the user.
    if (!IsOriginalLocation()) EnableTypeCombo(!SelectType(type));
}

void CDTExpTBarSMDisk2::TakeTypeOfCurrentItem() {
    const CDiskTreeWnd* tree = m_explorer.GetDiskWnd();
    // Without a tree or a current item the type and the combo stay as they are.
    if (const CTreeItem* item = tree ? tree->GetCurrentItem() : nullptr) TakeItemType(item->m_type);
}

bool CDTExpTBarSMDisk2::IsOnSameMachine() const {
    return MachineOfPath(EnteredPath()) == MachineOfPath(m_path);
}

void CDTExpTBarSMDisk2::OnPathTyped() {
    if (IsOnSameMachine()) {
        SelectRememberedType();
    } else if (!IsOriginalLocation()) {
        // The remembered index survives this, so typing the first machine's name again brings its
        // type back.
        m_typeCombo.SetCurSel(CB_ERR);
    }
    EnableTypeCombo(true);
}

void CDTExpTBarSMDisk2::OnEnterPath() {
    // Tab skips a disabled control, so the combo must be open before the focus leaves the edit.
    EnableTypeCombo(true);
}

// The tree says nothing about a path on another machine: its type is the user's to choose. On the tree's machine the
// type is the tree's and the combo closes again; the focus that Tab or a click had just given it goes on to the next
// control, so that it is not lost with the combo.
void CDTExpTBarSMDisk2::OnLeavePath() {
    if (!IsOnSameMachine()) return;
    // Noted first, since closing the combo may take the focus from it. If the combo stays open,
    // because the item's type has no entry, the focus stays there too.
    const bool comboHadFocus = ::GetFocus() == m_typeCombo.m_hWnd;
    TakeTypeOfCurrentItem();
    if (comboHadFocus && !m_typeCombo.IsWindowEnabled()) {
        if (const HWND next = ::GetNextDlgTabItem(m_hWnd, m_typeCombo.m_hWnd, FALSE)) ::SetFocus(next);
    }
}

void CDTExpTBarSMDisk2::OnSize(UINT, int cx, int) {
    if (!m_pathEdit.m_hWnd) return;
    const CRect checkBox = ControlRect(IDC_PATH_PANEL_ORIGINAL);
    MoveControl(IDC_PATH_PANEL_ORIGINAL, {ScaleForDpi(kLeftMargin, m_hWnd), checkBox.top});
    // The row hangs below the check box: with a bottom edge at 16 and an unscaled gap of 3 it
    // starts at 19.
    LayOutRow(cx, checkBox.bottom + ScaleForDpi(kGapBelowCheckBox, m_hWnd));
}
