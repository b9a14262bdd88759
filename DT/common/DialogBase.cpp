/*
 * Gives a dialog its tips and opens help topics from them. Create builds one of two tip controls,
 * Relay feeds it the dialog's mouse messages, and OnNotify answers the single control's requests
 * for text and its link clicks. The table control handles both by itself, so m_singleRows stays
 * empty for it and OnNotify then declines.
 */
#include "DT/common/DialogBase.h"

#include <algorithm>
#include <cstring>

#include "DT/platform/Console.h"
#include "DT/platform/ProductInfo.h"

void ShowHelpTopic(const CWnd& window, UINT topic) {
    VarnProdShowHelp(window.GetSafeHwnd(), KSData.GetHelpFile(), HELP_CONTEXT, topic);
}

// Drops the tip of an earlier call first. Switched-off tips count as success, so the dialog still
// opens.
bool CDialogTips::Create(CWnd& dialog, TipKind kind, std::span<const TOOL_TIP_IDS> rows) {
    m_tip.reset();
    m_singleRows.clear();
    if (!ksIsToolTipLink()) return true;
    return kind == TipKind::Single ? CreateSingle(dialog, rows) : CreateTable(dialog, rows);
}

bool CDialogTips::CreateSingle(CWnd& dialog, std::span<const TOOL_TIP_IDS> rows) {
    if (KSData.GetResourceModule() == nullptr) return true;
    auto tip = std::make_unique<CTipLinkCtrl>();
    if (!tip->Create(&dialog, 0, TTS_ALWAYSTIP, LINK_STYLE::Bitmap)) return false;
    for (const TOOL_TIP_IDS& row : rows) {
        // A row whose control the dialog lacks is passed over.
        if (CWnd* control = dialog.GetDlgItem(static_cast<int>(row.controlId))) tip->AddTool(control);
    }
    // Filled together with m_tip: OnNotify relies on non-empty rows to know that m_tip is not
    // null.
    m_singleRows.assign(rows.begin(), rows.end());
    m_tip = std::move(tip);
    return true;
}

bool CDialogTips::CreateTable(CWnd& dialog, std::span<const TOOL_TIP_IDS> rows) {
    auto tip = std::make_unique<CTipLinkCtrl_2>();
    if (!tip->Create(&dialog, 0, 0)) return false;
    tip->AddToolIDToToolTipArray(&dialog, static_cast<int>(rows.size()), rows.data());
    m_tip = std::move(tip);
    return true;
}

void CDialogTips::Relay(const MSG& message) {
    constexpr UINT kRelayed[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    if (HandleOf(m_tip.get()) != nullptr && std::ranges::count(kRelayed, message.message) != 0) {
        m_tip->RelayEvent(&message);
    }
}

bool CDialogTips::OnNotify(CWnd& dialog, WPARAM id, LPARAM notification) {
    // The key notifications of lists and trees are packed, so their header may be misaligned: it is read from a
    // copy, and only the tip's own notifications, which are not packed, are taken in place.
    NMHDR header;
    std::memcpy(&header, reinterpret_cast<const void*>(notification), sizeof header);
    if (m_singleRows.empty() || header.hwndFrom != m_tip->m_hWnd) return false;
    auto& request = *reinterpret_cast<NMHDR*>(notification);
    if (header.code == TTN_NEEDTEXT) return OnNotifyTip(request);
    // CTipLinkCtrl::OnLinkClicked reports a click with id 0 and code 0; other codes from the tip
    // go back as not handled.
    if (id != 0 || header.code != 0) return false;
    TipLinkClicked(dialog, reinterpret_cast<const TIP_LINK_NOTIFY&>(request));
    return true;
}

bool CDialogTips::OnNotifyTip(NMHDR& request) {
    constexpr int kMaxTipLength = 256;
    // The tip gets a pointer into m_text, so the text must be a member that outlives this call.
    return SupplyTipText(request, m_singleRows, KSData.GetResourceModule(), kMaxTipLength, m_text) != nullptr;
}

void CDialogTips::TipLinkClicked(const CWnd& dialog, const TIP_LINK_NOTIFY& link) const {
    const TOOL_TIP_IDS* row = FindTipRow(m_singleRows, link.ControlId());
    if (row != nullptr && row->helpTopic != kNoHelpTopic) ShowHelpTopic(dialog, row->helpTopic);
}
