#pragma once

// The bases of the module's dialogs and property pages: tips and help are written here once.

#include <span>

#include "DT/common/Api.h"
#include "DT/common/TipLink.h"
#include "framework/App.h"
#include "framework/PropertySheet.h"

// Which tip control serves a dialog: CTipLinkCtrl, or CTipLinkCtrl_2, which also serves disabled controls and can
// leave the link out.
enum class TipKind { Single, Table };

// Opens a topic of the console's help file.
DT_API void ShowHelpTopic(const CWnd& window, UINT topic);

// The tips of one dialog.
class DT_API CDialogTips {
public:
    // Does nothing while the operator has tips switched off. False when the tip window could not be created.
    bool Create(CWnd& dialog, TipKind kind, std::span<const TOOL_TIP_IDS> rows);
    void Relay(const MSG& message);
    // Returns whether the notification, the lParam of WM_NOTIFY, was the single tip's.
    bool OnNotify(CWnd& dialog, WPARAM id, LPARAM notification);
    CTipLinkBase* GetControl() const { return m_tip.get(); }

private:
    bool CreateSingle(CWnd& dialog, std::span<const TOOL_TIP_IDS> rows);
    bool CreateTable(CWnd& dialog, std::span<const TOOL_TIP_IDS> rows);
    bool OnNotifyTip(NMHDR& request);
    void TipLinkClicked(const CWnd& dialog, const TIP_LINK_NOTIFY& link) const;

    std::unique_ptr<CTipLinkBase> m_tip;
    std::vector<TOOL_TIP_IDS> m_singleRows;
    CString m_text;
};

// Adds tips and help to a kind of dialog.
template <typename Base>
class WithTips : public Base {
public:
    using Base::Base;

    // The tip window; null while tips are off.
    CTipLinkBase* GetTipControl() const { return m_tips.GetControl(); }

    BOOL PreTranslateMessage(MSG* message) override {
        m_tips.Relay(*message);
        return Base::PreTranslateMessage(message);
    }

protected:
    // For OnInitDialog, which returns FALSE when this fails.
    BOOL CreateTips(TipKind kind, std::span<const TOOL_TIP_IDS> rows) { return m_tips.Create(*this, kind, rows); }
    void ShowHelp(UINT topic) const { ShowHelpTopic(*this, topic); }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        return Base::OnNotify(wParam, lParam, result) || m_tips.OnNotify(*this, wParam, lParam);
    }

private:
    CDialogTips m_tips;
};

class DT_API CDTDialog : public WithTips<CDialog> {
public:
    using WithTips::WithTips;
};

class DT_API CDTPage : public WithTips<CPropertyPage> {
public:
    using WithTips::WithTips;
};
