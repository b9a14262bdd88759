#include "DT/devviews/providers/AutoRefreshWnd.h"

#include <algorithm>

#include "DT/devviews/providers/InterfacePtr.h"
#include "DT/devviews/providers/ProviderLog.h"
#include "DT/platform/DesktopWindow.h"
#include "framework/App.h"

namespace {

constexpr DWORD kSlowPeriod = 25'000;
constexpr DWORD kDefaultPeriod = 10'000;
constexpr WPARAM kOffSession = 1;
constexpr WPARAM kOnSession = 0;

bool IsOffSession() {
    const CKSDesktopWindow* desktop = ksGetDesktopWindow();
    return desktop && desktop->IsOffSession();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDMAutoRefreshWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_DM_FIRE_EXPAND, &CDMAutoRefreshWnd::OnFireExpand)
    ON_MESSAGE(WM_MGR_SESSION_CHANGE, &CDMAutoRefreshWnd::OnSessionChange)
END_MESSAGE_MAP()

CDMAutoRefreshWnd::CDMAutoRefreshWnd(IDTObjectProvider* provider, bool slow, ServerType serverType)
    : m_provider(provider), m_slow(slow), m_serverType(serverType) {}

// Made a child from the start and disabled: a pop-up that is given a parent afterwards stays a top-level window to the
// system, which then activates it, unseen, when the window in front goes away, and every key after is lost in it.
// Without a main window it is a message-only window, which can never be activated either.
bool CDMAutoRefreshWnd::CreateHidden() {
    const CWnd* const main = AfxGetMainWnd();
    const HWND parent = main && main->GetSafeHwnd() ? main->GetSafeHwnd() : HWND_MESSAGE;
    const DWORD style = parent == HWND_MESSAGE ? WS_DISABLED : WS_CHILD | WS_DISABLED;
    return CreateEx(0, AfxRegisterWndClass(0), "", style, 0, 0, 0, 0, parent, nullptr, nullptr);
}

int CDMAutoRefreshWnd::OnCreate(CREATESTRUCT* create) {
    if (CWnd::OnCreate(create) == -1) return -1;
    if (IsOffSession()) return 0;

    const DWORD period = ksGetDMSpeed();
    if (m_slow || m_serverType == ServerType::Unix) {
        StartTimer(std::max(period, kSlowPeriod));
    } else {
        StartTimer(period != 0 ? period : kDefaultPeriod);
    }
    m_armed = true;
    return 0;
}

void CDMAutoRefreshWnd::OnTimer(UINT_PTR /*id*/) {
    if (m_armed) RefreshAndArm();
}

LRESULT CDMAutoRefreshWnd::OnSessionChange(WPARAM offSession, LPARAM) {
    if (offSession == kOffSession) {
        DebugLog("CDMAutoRefreshWnd :: off session, activity disabled\n");
        KillTimer(IDT_DM_AUTOREFRESH);
        m_period = 0;
        m_armed = false;
    } else if (offSession == kOnSession) {
        DebugLog("CDMAutoRefreshWnd :: on session, activity enabled\n");
        RefreshAndArm();
    }
    return 0;
}

LRESULT CDMAutoRefreshWnd::OnFireExpand(WPARAM, LPARAM) {
    if (IsOffSession()) return 0;
    if (const auto trigger = InterfacePtr(m_provider).Query<IDTEventTrigger>()) trigger->FireEvent(kFireExpand);
    return 0;
}

void CDMAutoRefreshWnd::RefreshAndArm() {
    // A sink may let go of the provider, and this window goes with it.
    const InterfacePtr provider(m_provider);
    m_armed = false;
    if (const DWORD period = ksGetDMSpeed(); period != 0) {
        constexpr DWORD kRequest = MakeRefreshRequest(true, 0);
        provider->Refresh(&kRequest);
        StartTimer(m_slow ? std::max(period, kSlowPeriod) : period);
    }
    m_armed = true;
}

void CDMAutoRefreshWnd::StartTimer(UINT period) {
    m_period = period;
    SetTimer(IDT_DM_AUTOREFRESH, period, nullptr);
}
