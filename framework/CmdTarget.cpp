#include "framework/CmdTarget.h"

#include "framework/Menu.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static constexpr AFX_MSGMAP kEmpty{};
    return &kEmpty;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindHandler(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            if (entry.message != message || entry.code != LOWORD(code)) continue;
            if (id >= entry.firstId && id <= entry.lastId) return &entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    const bool isCommand = code == CN_UPDATE_COMMAND_UI || HIWORD(code) == 0;
    const AFX_MSGMAP_ENTRY* entry = FindHandler(isCommand ? WM_COMMAND : HIWORD(code), code, id);
    if (entry == nullptr) return FALSE;
    if (handlerInfo != nullptr) {
        handlerInfo->pTarget = this;
        return TRUE;
    }

    MessageCall call{.id = id, .extra = extra};
    if (!entry->invoke(*this, call)) return FALSE;
    return code != CN_UPDATE_COMMAND_UI || !std::exchange(static_cast<CCmdUI*>(extra)->m_bContinueRouting, FALSE);
}

BOOL CCmdTarget::RouteNotify(NMHDR& header, LRESULT* result) {
    LRESULT ignored = 0;
    AFX_NOTIFY notify{result != nullptr ? result : &ignored, &header};
    return OnCmdMsg(header.idFrom, MAKELONG(header.code, WM_NOTIFY), &notify, nullptr);
}

void CCmdUI::Enable(BOOL enable) {
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr) {
        if (m_pSubMenu == nullptr) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    } else if (m_pOther != nullptr) {
        m_pOther->EnableWindow(enable);
    }
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu != nullptr) {
        if (m_pSubMenu == nullptr) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : 0));
    } else if (m_pOther != nullptr && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) != 0) {
        m_pOther->SendMessage(BM_SETCHECK, check);
    }
}

void CCmdUI::SetRadio(BOOL on) {
    SetCheck(on ? 1 : 0);
    if (on && m_pMenu != nullptr && m_pSubMenu == nullptr) {
        m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
    }
}

void CCmdUI::SetText(const char* text) {
    if (m_pMenu != nullptr) {
        if (m_pSubMenu == nullptr) m_pMenu->SetMenuString(m_nIndex, text, MF_BYPOSITION);
    } else if (m_pOther != nullptr && m_pOther->GetWindowText() != text) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableWithoutHandler) {
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;

    m_bEnableChanged = FALSE;
    const BOOL answered = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableWithoutHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO handler;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &handler));
    }
    return answered;
}
