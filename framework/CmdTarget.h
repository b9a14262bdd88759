#pragma once

#include "framework/MessageMap.h"
#include "framework/Object.h"

class CMenu;
class CWnd;

// Given to OnCmdMsg to ask who would handle a command, without running it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// An object with a message map, to which commands and notifications can be routed.
class FW_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // `code` is CN_COMMAND or a control's command code; CN_UPDATE_COMMAND_UI, with a CCmdUI as `extra`; or
    // MAKELONG(notification code, WM_NOTIFY), with an AFX_NOTIFY. Overrides pass on what they do not handle.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    // Sends a notification along the command route, as coming from control `header.idFrom`.
    BOOL RouteNotify(NMHDR& header, LRESULT* result = nullptr);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The most derived class's entry for a message, or null.
    const AFX_MSGMAP_ENTRY* FindHandler(UINT message, UINT code = 0, UINT id = 0) const;
};

// The state of a command, as an update handler sets it. This class serves a menu item or a control.
class FW_API CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL enable = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target's update handlers. Returns whether one answered.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableWithoutHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
