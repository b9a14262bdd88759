#include "DT/jobwnd/schedule/ScheduleWindow.h"

#include "DT/explorer/Explorer.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/schedule/CustomSchedulePage.h"
#include "DT/jobwnd/schedule/ScheduleIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/ProductInfo.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"

namespace {

// Null when the page's window cannot be created.
template <class Page>
std::unique_ptr<Page> CreatePage(UINT templateId, CDTWnd* jobWindow, CWnd* parent) {
    auto page = std::make_unique<Page>(jobWindow);
    if (!page->Create(templateId, parent)) page.reset();
    return page;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSchWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_HELPINFO()
    ON_MESSAGE(WM_TAB_ACTIVATE, &CSchWnd::OnActivate)
    ON_MESSAGE(WM_BK_USE_CUSTOM_SCHEDULE, &CSchWnd::OnUseCustomSchedule)
END_MESSAGE_MAP()

CSchWnd::CSchWnd(CWnd* jobWindow, BOOL withRotation)
    : m_withRotation(withRotation), m_jobWindow(dynamic_cast<CDTWnd*>(jobWindow)) {}

CSchWnd::~CSchWnd() = default;

BOOL CSchWnd::Create(const CWnd* parent, CRect rect) {
    const auto background = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
    return CWnd::Create(AfxRegisterWndClass(0, nullptr, background), "", WS_CHILD | WS_CLIPCHILDREN, rect,
                        const_cast<CWnd*>(parent), 0);
}

int CSchWnd::OnCreate(CREATESTRUCT* create) {
    if (CWnd::OnCreate(create) == -1 || !m_jobWindow) return -1;
    m_customPage = CreatePage<CSchCustomPage>(IDD_SCHEDULE, m_jobWindow, this);
    if (!m_customPage) return -1;
    if (!m_withRotation) {
        m_customPage->ShowWindow(SW_SHOWNA);
        return 0;
    }
    m_rotationPage = CreatePage<CBKSchRotation>(IDD_BK_ROTATION, m_jobWindow, this);
    if (!m_rotationPage) return -1;
    m_rotationPage->LoadRotation(m_jobWindow->Header());
    SetMode(StartingMode());
    return 0;
}

int CSchWnd::StartingMode() const {
    const CString server = ksGetMDIChildHost(m_jobWindow);
    if (!GetProfileRight(server, ProfileRight::Rotation)) return kCustom;
    if (!GetProfileRight(server, ProfileRight::CustomSchedule)) return kRotation;
    return IsRotationJob(m_jobWindow->Header().jobType) ? kRotation : kCustom;
}

void CSchWnd::SetMode(int mode) {
    m_mode = m_rotationPage ? mode : kCustom;
    const bool rotation = m_mode != kCustom;
    if (m_rotationPage) {
        m_rotationPage->CheckRadioButton(IDC_BK_ROTATION_USE_CUSTOM, IDC_BK_ROTATION_USE_ROTATION,
                                         rotation ? IDC_BK_ROTATION_USE_ROTATION : IDC_BK_ROTATION_USE_CUSTOM);
        m_rotationPage->ShowWindow(rotation ? SW_SHOWNA : SW_HIDE);
    }
    m_customPage->ShowWindow(rotation ? SW_HIDE : SW_SHOWNA);
    CWnd* const radio = rotation ? m_rotationPage->GetDlgItem(IDC_BK_ROTATION_USE_ROTATION)
                                 : m_customPage->GetDlgItem(IDC_SCHEDULE_USE_CUSTOM);
    radio->SetFocus();
}

void CSchWnd::SetDataForScheduleJob(CDataTransfer& job) {
    if (m_mode != kCustom) {
        m_rotationPage->SetDataForRotationJob(job);
    } else {
        m_customPage->SetDataForScheduleJob(job);
    }
}

void CSchWnd::OnSize(UINT /*type*/, int cx, int cy) {
    if (m_customPage) m_customPage->MoveWindow(0, 0, cx, cy);
    if (m_rotationPage) m_rotationPage->MoveWindow(0, 0, cx, cy);
}

// The page that shows takes the focus on, to the control that had it last.
void CSchWnd::OnSetFocus(CWnd* /*previous*/) {
    CWnd* const page = m_mode == kCustom ? static_cast<CWnd*>(m_customPage.get()) : m_rotationPage.get();
    if (page) page->SetFocus();
}

LRESULT CSchWnd::OnActivate(WPARAM, LPARAM) {
    // A NetWare server repeats a restore only from a session of a medium.
    if (m_jobWindow->GetServerType() == ServerType::NetWare && m_jobWindow->GetJobType() == QueueJobType::Restore) {
        const CDTExplorer* const source = m_jobWindow->GetSrcWnd();
        m_customPage->EnableRuleChoice(source && source->GetMultiMode() == DTMM_RESTORE_BY_SESSION);
        return 0;
    }
    m_customPage->EnableRuleChoice(true);
    if (m_rotationPage && m_rotationPage->IsDlgButtonChecked(IDC_BK_ROTATION_USE_ROTATION)) {
        m_rotationPage->UpdatePoolComboBox();
    }
    return 0;
}

LRESULT CSchWnd::OnUseCustomSchedule(WPARAM, LPARAM) {
    SetMode(kCustom);
    m_jobWindow->DisableMediaPoolInDestPgToolBar(FALSE);
    return 0;
}

BOOL CSchWnd::OnHelpInfo(HELPINFO* /*info*/) {
    VarnProdShowHelp(GetSafeHwnd(), KSData.GetHelpFile(), HELP_CONTEXT, kScheduleHelpTopic);
    return TRUE;
}
