#include "DT/options/job/OperationPages.h"

#include "DT/options/PageControls.h"
#include "DT/options/job/OperationIds.h"
#include "DT/platform/Catalog.h"
#include "DT/platform/Console.h"
#include "framework/App.h"

namespace {

constexpr TOOL_TIP_IDS kTips[] = {
    {IDC_OPER_SKIP_ESTIMATE, IDS_TIP_OPER_SKIP_ESTIMATE, 602},
    {IDC_OPER_STORE_CRC, IDS_TIP_OPER_STORE_CRC, 604},
    {IDC_OPER_KEEP_ARCHIVE_BIT, IDS_TIP_OPER_KEEP_ARCHIVE_BIT, 607},
    {IDC_OPER_KEEP_MEDIA, IDS_TIP_OPER_KEEP_MEDIA, 610},
    {IDC_OPER_BACK_UP_CATALOG, IDS_TIP_OPER_BACK_UP_CATALOG, 611},
    {IDC_OPER_CATALOG_WHOLE, IDS_TIP_OPER_CATALOG_WHOLE, 619},
    {IDC_OPER_CATALOG_CHANGES, IDS_TIP_OPER_CATALOG_CHANGES, 635},
    {IDC_OPER_INCLUDE_REGISTRY, IDS_TIP_OPER_INCLUDE_REGISTRY, 647},
    {IDC_OPER_RECORD_DETAIL, IDS_TIP_OPER_RECORD_DETAIL, 654},
    {IDC_OPER_RECORD_SESSIONS, IDS_TIP_OPER_RECORD_SESSIONS, 664},
    {IDC_OPER_RECORD_JOB, IDS_TIP_OPER_RECORD_JOB, 666},
};

constexpr UINT kNetWareTopic = 432;
constexpr TOOL_TIP_IDS kNetWareTips[] = {
    {IDC_OPER_BACK_UP_CATALOG, IDS_TIP_OPERNW_BACK_UP_CATALOG, kNetWareTopic},
    {IDC_OPERNW_DISASTER_RECOVERY, IDS_TIP_OPERNW_DISASTER_RECOVERY, kNetWareTopic},
    {IDC_OPER_STORE_CRC, IDS_TIP_OPERNW_STORE_CRC, kNetWareTopic},
    {IDC_OPERNW_EJECT_MEDIA, IDS_TIP_OPERNW_EJECT_MEDIA, kNetWareTopic},
};

// The first page may not have been shown yet; it then has values but no controls.
void FollowDisasterRecovery(CPropertyPage& firstPage, bool on) {
    auto* const target = dynamic_cast<DisasterRecoveryTarget*>(&firstPage);
    if (!target) return;

    target->m_disasterRecovery = on;
    if (on) target->m_requiredCheck = 1;
    if (!firstPage.GetSafeHwnd()) return;

    firstPage.EnableDlgItems({DisasterRecoveryTarget::kExcludedControlId}, !on);
    if (!on) return;
    firstPage.CheckDlgButton(DisasterRecoveryTarget::kRequiredCheckId, BST_CHECKED);
    firstPage.CheckDlgButton(DisasterRecoveryTarget::kExcludedControlId, BST_UNCHECKED);
    // Or the page would show its old values again when it is next activated.
    firstPage.UpdateData(TRUE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTOptDlgOper, CDTPage)
    ON_BN_CLICKED(IDC_OPER_BACK_UP_CATALOG, &CDTOptDlgOper::OnBackupDatabase)
END_MESSAGE_MAP()

CDTOptDlgOper::CDTOptDlgOper() : CDTPage(IDD_OPERATION_PAGE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgOper::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_OPER_KEEP_MEDIA, m_ejectChoice);
    DDX_Check(dx, IDC_OPER_SKIP_ESTIMATE, m_skipEstimate);
    DDX_Radio(dx, IDC_OPER_RECORD_DETAIL, m_recordChoice);
    DDX_Radio(dx, IDC_OPER_CATALOG_WHOLE, m_catalogMethod);
    DDX_Check(dx, IDC_OPER_STORE_CRC, m_storeCrc);
    DDX_Check(dx, IDC_OPER_KEEP_ARCHIVE_BIT, m_keepArchiveBit);
    DDX_Check(dx, IDC_OPER_BACK_UP_CATALOG, m_backUpCatalog);
    DDX_Check(dx, IDC_OPER_INCLUDE_REGISTRY, m_includeRegistry);
}

BOOL CDTOptDlgOper::OnInitDialog() {
    CDTPage::OnInitDialog();
    m_registryShown = m_callerKind == kCallerWithRegistry;
    ShowDlgItems({IDC_OPER_INCLUDE_REGISTRY}, m_registryShown);
    EnableDlgItems({IDC_OPER_INCLUDE_REGISTRY}, m_registryShown);
    if (m_layoutKind == kLayoutWithoutJobOnly) ShowDlgItems({IDC_OPER_RECORD_JOB}, false);

    if (m_serverWindow && KSDBIsCatalogBackupUnavailable(ksGetMDIChildHost(m_serverWindow)) == 1) {
        m_backUpCatalog = 0;
        CheckDlgButton(IDC_OPER_BACK_UP_CATALOG, BST_UNCHECKED);
        EnableDlgItems({IDC_OPER_BACK_UP_CATALOG}, false);
    }
    OnBackupDatabase();
    return CreateTips(TipKind::Table, kTips);
}

void CDTOptDlgOper::OnBackupDatabase() {
    EnableDlgItems({IDC_OPER_CATALOG_WHOLE, IDC_OPER_CATALOG_CHANGES}, IsChecked(*this, IDC_OPER_BACK_UP_CATALOG));
}

IMPLEMENT_DYNCREATE(CDTOptDlgOperNW, CDTPage)

BEGIN_MESSAGE_MAP(CDTOptDlgOperNW, CDTPage)
    ON_BN_CLICKED(IDC_OPERNW_DISASTER_RECOVERY, &CDTOptDlgOperNW::OnDisasterRecovery)
END_MESSAGE_MAP()

CDTOptDlgOperNW::CDTOptDlgOperNW() : CDTPage(IDD_OPERATION_NETWARE) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgOperNW::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, IDC_OPER_BACK_UP_CATALOG, m_backUpCatalog);
    DDX_Check(dx, IDC_OPERNW_DISASTER_RECOVERY, m_disasterRecovery);
    DDX_Check(dx, IDC_OPER_STORE_CRC, m_storeCrc);
    DDX_Check(dx, IDC_OPERNW_EJECT_MEDIA, m_ejectMedia);
}

BOOL CDTOptDlgOperNW::OnInitDialog() {
    CDTPage::OnInitDialog();
    return CreateTips(TipKind::Table, kNetWareTips);
}

void CDTOptDlgOperNW::OnOK() {
    UpdateData(TRUE);
    CDTPage::OnOK();
}

void CDTOptDlgOperNW::OnDisasterRecovery() {
    UpdateData(TRUE);
    const auto* const sheet = dynamic_cast<CPropertySheet*>(GetParent());
    CPropertyPage* const firstPage = sheet ? sheet->GetPage(0) : nullptr;
    if (!firstPage) return;

    if (m_disasterRecovery) {
        m_disasterRecovery = AfxMessageBox(IDS_OPERNW_CONFIRM_RECOVERY, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
        UpdateData(FALSE);
    }
    FollowDisasterRecovery(*firstPage, m_disasterRecovery);
}

IMPLEMENT_DYNCREATE(CDTOptDlgOperUx, CDTPage)

CDTOptDlgOperUx::CDTOptDlgOperUx() : CDTPage(IDD_OPERATION_UNIX) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTOptDlgOperUx::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, IDC_OPERUX_FIRST_SWITCH, m_firstSwitch);
    DDX_Check(dx, IDC_OPERUX_SECOND_SWITCH, m_secondSwitch);
    DDX_Check(dx, IDC_OPERUX_SKIP_ESTIMATE, m_skipEstimate);
    DDX_Radio(dx, IDC_OPERUX_RECORD_DETAIL, m_recordChoice);
    DDX_Check(dx, IDC_OPERUX_FOLLOW_LINKS, m_followLinks);
    DDX_Check(dx, IDC_OPERUX_CROSS_MOUNTS, m_crossMounts);
    DDX_Check(dx, IDC_OPERUX_KEEP_ACCESS_TIME, m_keepAccessTime);
}
