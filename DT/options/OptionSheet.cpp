/*
 * Builds the property sheet around a job's option pages and sends both requests for help, the Help
 * button's notification and WM_HELPINFO, to one topic lookup. The parent window's kind is read
 * once, at construction; it decides the tab layout and later the row of the topic table. The
 * server type is asked for anew at each request and picks the column.
 */
#include "DT/options/OptionSheet.h"

#include <algorithm>

#include "DT/common/DialogBase.h"
#include "DT/platform/Console.h"
#include "framework/frames/MdiFrame.h"

namespace {

struct HelpTopics {
    MgrWndType kind;
    UINT netWare;
    UINT other;
};

// The first row also serves every kind that has none.
constexpr HelpTopics kHelpTopics[] = {
    {MgrWndType::Backup, 15, 16},           {MgrWndType::Restore, 4707, 4706}, {MgrWndType::Copy, 4713, 4712},
    {MgrWndType::RecoverDatabase, 15, 445}, {MgrWndType::Merge, 449, 448},     {MgrWndType::Scan, 408, 450},
    {MgrWndType::Compare, 409, 452},        {MgrWndType::Count, 15, 454},      {MgrWndType::Purge, 15, 456},
};

// A null parent, or one of another class, makes the cast yield null, and the sheet then counts as
// a backup's.
MgrWndType KindOf(const CWnd* parent) {
    const auto* manager = dynamic_cast<const CKSMgrWnd*>(parent);
    return manager != nullptr ? manager->GetMgrWndType() : MgrWndType::Backup;
}

ServerType ActiveServerType() {
    const auto* frame = dynamic_cast<const CMDIFrameWnd*>(AfxGetMainWnd());
    return ksGetMDIChildHostType(frame != nullptr ? frame->MDIGetActive() : nullptr);
}

}  // namespace

IMPLEMENT_DYNAMIC(COptPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(COptPropertySheet, CPropertySheet)
    ON_NOTIFY_REFLECT(PSN_HELP, &COptPropertySheet::OnHelpNotify)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

COptPropertySheet::COptPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : COptPropertySheet(LoadText(captionId), parent, selectPage) {
    // The constructor delegated to has left stacking off for a restore, so a sheet built from a
    // caption string keeps it off.
    if (m_kind == MgrWndType::Restore) EnableStackedTabs(TRUE);
}

COptPropertySheet::COptPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage), m_kind(KindOf(parent)) {
    EnableStackedTabs(m_kind == MgrWndType::Backup || m_kind == MgrWndType::Copy);
    m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
}

BOOL COptPropertySheet::OnInitDialog() {
    SetDlgItemText(ID_APPLY_NOW, "");  // or its mnemonic would still take the key from the pages
    return CPropertySheet::OnInitDialog();
}

// A purge, for example, opens topic 15 on NetWare and 456 elsewhere; a kind without a row gets 15
// or 16.
void COptPropertySheet::ShowHelpInfo() {
    const HelpTopics* topics = std::ranges::find(kHelpTopics, m_kind, &HelpTopics::kind);
    if (topics == std::end(kHelpTopics)) topics = kHelpTopics;
    ShowHelpTopic(*this, ActiveServerType() == ServerType::NetWare ? topics->netWare : topics->other);
}

void COptPropertySheet::OnHelpNotify(NMHDR* /*header*/, LRESULT* /*result*/) {
    ShowHelpInfo();
}

BOOL COptPropertySheet::OnHelpInfo(HELPINFO* /*info*/) {
    ShowHelpInfo();
    return TRUE;
}
