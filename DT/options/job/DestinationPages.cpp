#include "DT/options/job/DestinationPages.h"

#include "DT/options/JobWindowContext.h"
#include "DT/options/PageControls.h"
#include "DT/options/job/DestinationIds.h"
#include "DT/platform/TreeItem.h"
#include "framework/frames/FrameWnd.h"

namespace {

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_DESTOPT_NO_BASE, IDS_TIP_DESTOPT_NO_BASE, 588},
    {IDC_DESTOPT_FROM_BASE, IDS_TIP_DESTOPT_FROM_BASE, 589},
    {IDC_DESTOPT_FROM_ROOT, IDS_TIP_DESTOPT_FROM_ROOT, 592},
    {IDC_DESTOPT_OVERWRITE, IDS_TIP_DESTOPT_OVERWRITE, 593},
    {IDC_DESTOPT_RENAME, IDS_TIP_DESTOPT_RENAME, 594},
    {IDC_DESTOPT_SKIP, IDS_TIP_DESTOPT_SKIP, 595},
    {IDC_DESTOPT_NEWER_ONLY, IDS_TIP_DESTOPT_NEWER_ONLY, 596},
    {IDC_DESTOPT_CONFIRM, IDS_TIP_DESTOPT_CONFIRM, 597},
    {IDC_DESTOPT_NEW_VERSION, IDS_TIP_DESTOPT_NEW_VERSION, kNoHelpTopic},
    {IDC_DESTOPT_REPLACE_VERSION, IDS_TIP_DESTOPT_REPLACE_VERSION, kNoHelpTopic},
    {IDC_DESTOPT_SAME_VERSION, IDS_TIP_DESTOPT_SAME_VERSION, kNoHelpTopic},
};

constexpr std::initializer_list<int> kVersionButtons = {IDC_DESTOPT_NEW_VERSION, IDC_DESTOPT_REPLACE_VERSION,
                                                        IDC_DESTOPT_SAME_VERSION};

// The explorer type and modes in which the catalog tree is browsed.
constexpr int kRestoreSourceExplorer = 1;
constexpr int kRestoreByTree = 1;
constexpr int kRestoreByTape = 2;

// The item or its ancestor at level 1; null for a root.
const CTreeItem* TopLevelItem(const CTreeItem* item) {
    while (item && item->GetLevel() > 1) item = item->GetParent();
    return item && item->GetLevel() == 1 ? item : nullptr;
}

bool IsVersionedMachine(const CTreeItem* item) {
    return item && item->m_type == ItemType::CatalogNasMachine;
}

bool IsVersionedSession(const CTreeItem* item) {
    if (!item || !item->m_locData) return false;
    const SourceKind kind = item->m_locData->m_sourceKind;
    return kind == SourceKind::NasVolume || kind == SourceKind::NasSnapshot;
}

bool HasVersions(const SourceSelection& source) {
    if (!source.item || source.item->m_type == ItemType::None) return false;
    if (source.explorerType != kRestoreSourceExplorer) return false;
    switch (source.explorerMode) {
        case kRestoreByTree: return IsVersionedMachine(source.item) || IsVersionedMachine(TopLevelItem(source.item));
        case kRestoreByTape: return IsVersionedSession(TopLevelItem(source.item));
        default: return false;
    }
}

}  // namespace

CDTDestOpt::CDTDestOpt() : CDTPage(IDD_DESTOPT_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTDestOpt::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_DESTOPT_NO_BASE, m_directoryChoice);
    DDX_Radio(dx, IDC_DESTOPT_OVERWRITE, m_conflictChoice);
    DDX_Radio(dx, IDC_DESTOPT_NEW_VERSION, m_versionChoice);
}

BOOL CDTDestOpt::OnInitDialog() {
    CDTPage::OnInitDialog();
    return CreateTips(TipKind::Table, kTips);
}

BOOL CDTDestOpt::OnSetActive() {
    if (m_pageKind == kKindRestore || m_pageKind == kKindCopy) {
        ShowDlgItems({IDC_DESTOPT_FROM_MACHINE}, false);
        EnableDlgItems(kVersionButtons, m_pageKind == kKindRestore && SourceHasVersions());
    }
    const bool full = m_pageMode != kModeWithoutVersions;
    ShowDlgItems(kVersionButtons, full);
    ShowDlgItems({IDC_DESTOPT_VERSION_GROUP}, full);
    EnableDlgItems({IDC_DESTOPT_CONFIRM}, full);
    return CDTPage::OnSetActive();
}

bool CDTDestOpt::SourceHasVersions() const {
    const CWnd* const sheet = GetParent();
    auto* const owner = sheet ? dynamic_cast<CFrameWnd*>(sheet->GetParent()) : nullptr;
    const auto* const jobWindow = owner ? dynamic_cast<JobWindowContext*>(owner->GetActiveFrame()) : nullptr;
    return jobWindow && HasVersions(jobWindow->GetSourceSelection());
}

IMPLEMENT_DYNCREATE(CDTDestOptDlgUx, CDTPage)

CDTDestOptDlgUx::CDTDestOptDlgUx() : CDTPage(IDD_DESTOPT_UNIX) {}

void CDTDestOptDlgUx::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_DESTOPTUX_NO_BASE, m_directoryChoice);
    DDX_Radio(dx, IDC_DESTOPTUX_SKIP, m_conflictChoice);
    DDX_Check(dx, IDC_DESTOPTUX_KEEP_OWNER, m_keepOwner);
}
