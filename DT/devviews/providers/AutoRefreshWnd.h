#pragma once

#include "DT/devviews/providers/ProviderInterfaces.h"
#include "DT/platform/ServerType.h"
#include "framework/Wnd.h"

constexpr UINT_PTR IDT_DM_AUTOREFRESH = 2;
// Has the provider send its sinks an "EXPAND" event.
constexpr UINT WM_DM_FIRE_EXPAND = WM_APP + 0xD2;

// The hidden window whose timer refreshes a provider while the console is on session. The provider owns it.
class CDMAutoRefreshWnd : public CWnd {
public:
    CDMAutoRefreshWnd(IDTObjectProvider* provider, bool slow, ServerType serverType);

    // The window becomes a child of the main window, where the console's messages reach it.
    bool CreateHidden();
    // Of the running timer, in milliseconds; 0 while it is stopped.
    UINT Period() const { return m_period; }

private:
    int OnCreate(CREATESTRUCT* create);
    void OnTimer(UINT_PTR id);
    LRESULT OnSessionChange(WPARAM offSession, LPARAM);
    LRESULT OnFireExpand(WPARAM, LPARAM);

    void RefreshAndArm();
    void StartTimer(UINT period);

    IDTObjectProvider* m_provider;
    bool m_slow;
    ServerType m_serverType;
    bool m_armed = false;
    UINT m_period = 0;

    DECLARE_MESSAGE_MAP()
};
