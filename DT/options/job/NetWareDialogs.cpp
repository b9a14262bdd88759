#include "DT/options/job/NetWareDialogs.h"

#include "DT/common/ConfirmPasswordDialog.h"
#include "DT/common/HeldPassword.h"
#include "DT/common/SharedIds.h"
#include "DT/options/PageControls.h"
#include "DT/options/job/NetWareIds.h"
#include "DT/platform/Console.h"
#include "framework/App.h"

namespace {

constexpr UINT kVolumeHelpTopic = 398;
constexpr UINT kServerHelpTopic = 908;
constexpr UINT kNdsHelpTopic = 182;

constexpr int kMaxVolumePassword = 23;
constexpr int kMaxVerifyCount = 9999;
constexpr int kMaxNdsLogin = 600;
constexpr int kMaxNdsPassword = 20;

constexpr TOOL_TIP_IDS kVolumeTips[] = {
    {IDC_NWVOLUME_DECOMPRESS, IDS_TIP_NWVOLUME_DECOMPRESS, 499},
    {IDC_NWVOLUME_SKIP_MIGRATED, IDS_TIP_NWVOLUME_SKIP_MIGRATED, 500},
    {IDC_NWVOLUME_CRC, IDS_TIP_NWVOLUME_CRC, 494},
    {IDC_NWVOLUME_CRC_STORE, IDS_TIP_NWVOLUME_CRC_STORE, 502},
    {IDC_NWVOLUME_CRC_CHECK, IDS_TIP_NWVOLUME_CRC_CHECK, 503},
    {IDC_NWVOLUME_VERIFY, IDS_TIP_NWVOLUME_VERIFY, 504},
    {IDC_NWVOLUME_VERIFY_HEADERS, IDS_TIP_NWVOLUME_VERIFY_HEADERS, 505},
    {IDC_NWVOLUME_VERIFY_READ, IDS_TIP_NWVOLUME_VERIFY_READ, 507},
    {IDC_NWVOLUME_VERIFY_ALL, IDS_TIP_NWVOLUME_VERIFY_ALL, 508},
    {IDC_NWVOLUME_VERIFY_FIRST, IDS_TIP_NWVOLUME_VERIFY_FIRST, 511},
    {IDC_NWVOLUME_PASSWORD, IDS_TIP_NWVOLUME_PASSWORD, kNoHelpTopic},
    {IDC_NWVOLUME_SKIP_ESTIMATE, IDS_TIP_NWVOLUME_SKIP_ESTIMATE, 538},
};

constexpr TOOL_TIP_IDS kServerTips[] = {
    {IDC_NWSERVER_PRE_COMMAND, IDS_TIP_NWSERVER_PRE_COMMAND, 483},
    {IDC_NWSERVER_POST_COMMAND, IDS_TIP_NWSERVER_POST_COMMAND, 484},
};

}  // namespace

BEGIN_MESSAGE_MAP(CDTOptDlgVolumeNW, CDTDialog)
    ON_BN_CLICKED(IDC_NWVOLUME_CRC, &CDTOptDlgVolumeNW::OnClickCRC)
    ON_BN_CLICKED(IDC_NWVOLUME_VERIFY, &CDTOptDlgVolumeNW::OnClickVerify)
    ON_BN_CLICKED(IDC_NWOPT_HELP, &CDTOptDlgVolumeNW::OnHelp)
END_MESSAGE_MAP()

CDTOptDlgVolumeNW::CDTOptDlgVolumeNW(CWnd* parent) : CDTDialog(IDD_NWVOLUME, parent) {}

void CDTOptDlgVolumeNW::DoDataExchange(CDataExchange* dx) {
    DDX_HeldPassword(dx, IDC_NWVOLUME_PASSWORD, m_password, kMaxVolumePassword);
    DDX_Check(dx, IDC_NWVOLUME_CRC, m_crc);
    DDX_Radio(dx, IDC_NWVOLUME_CRC_STORE, m_crcChoice);
    DDX_Check(dx, IDC_NWVOLUME_VERIFY, m_verify);
    DDX_Radio(dx, IDC_NWVOLUME_VERIFY_HEADERS, m_verifyChoice);
    DDX_Check(dx, IDC_NWVOLUME_DECOMPRESS, m_decompress);
    DDX_Check(dx, IDC_NWVOLUME_SKIP_MIGRATED, m_skipMigrated);
    DDX_Check(dx, IDC_NWVOLUME_SKIP_ESTIMATE, m_skipEstimate);
    DDX_NumericEdit(dx, IDC_NWVOLUME_VERIFY_COUNT, m_verifyCount);

    if (dx->m_bSaveAndValidate) {
        if (!m_verify) m_verifyCount = 0;
        if (!m_crc) m_crcChoice = 0;
    } else {
        OnClickCRC();
        OnClickVerify();
    }
}

BOOL CDTOptDlgVolumeNW::OnInitDialog() {
    SetNumericRange(*this, IDC_NWVOLUME_VERIFY_COUNT, 0, kMaxVerifyCount);
    CDTDialog::OnInitDialog();
    EnableDlgItems({IDC_NWVOLUME_DECOMPRESS}, m_decompressAllowed);
    return CreateTips(TipKind::Table, kVolumeTips);
}

void CDTOptDlgVolumeNW::OnOK() {
    if (OnKillActive()) EndDialog(IDOK);
}

BOOL CDTOptDlgVolumeNW::OnKillActive() {
    CString previous = m_password;
    const WipeOnExit wipe{previous};
    if (UpdateData(TRUE) && (m_password == previous || ConfirmPassword())) return TRUE;
    AssignSecret(m_password, previous);
    return FALSE;
}

bool CDTOptDlgVolumeNW::ConfirmPassword() {
    CDTConfPassDlg confirmation(this, CDTConfPassDlg::kPasswordMode);
    confirmation.m_alternativePrompt = TRUE;
    if (confirmation.DoModal() != IDOK) return false;
    if (confirmation.m_password == m_password) return true;
    RefuseValue(*this, IDC_NWVOLUME_PASSWORD, IDS_PASSWORDS_DIFFER);
    return false;
}

void CDTOptDlgVolumeNW::OnClickCRC() {
    EnableDlgItems({IDC_NWVOLUME_CRC_STORE, IDC_NWVOLUME_CRC_CHECK}, IsChecked(*this, IDC_NWVOLUME_CRC));
}

void CDTOptDlgVolumeNW::OnClickVerify() {
    EnableDlgItems({IDC_NWVOLUME_VERIFY_HEADERS, IDC_NWVOLUME_VERIFY_READ, IDC_NWVOLUME_VERIFY_ALL,
                    IDC_NWVOLUME_VERIFY_FIRST, IDC_NWVOLUME_VERIFY_COUNT},
                   IsChecked(*this, IDC_NWVOLUME_VERIFY));
}

void CDTOptDlgVolumeNW::OnHelp() {
    ShowHelp(kVolumeHelpTopic);
}

BEGIN_MESSAGE_MAP(CDTOptDlgServerNW, CDTDialog)
    ON_BN_CLICKED(IDC_NWOPT_HELP, &CDTOptDlgServerNW::OnDtHelp)
END_MESSAGE_MAP()

CDTOptDlgServerNW::CDTOptDlgServerNW(CWnd* parent) : CDTDialog(IDD_NWSERVER, parent) {}

void CDTOptDlgServerNW::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_NWSERVER_DELAY, m_delay);
    DDX_Text(dx, IDC_NWSERVER_POST_COMMAND, m_postCommand);
    DDX_Text(dx, IDC_NWSERVER_PRE_COMMAND, m_preCommand);
}

BOOL CDTOptDlgServerNW::OnInitDialog() {
    CDTDialog::OnInitDialog();
    LimitCommandLines(*this, {IDC_NWSERVER_PRE_COMMAND, IDC_NWSERVER_POST_COMMAND});
    return CreateTips(TipKind::Table, kServerTips);
}

void CDTOptDlgServerNW::OnDtHelp() {
    ShowHelp(kServerHelpTopic);
}

BEGIN_MESSAGE_MAP(CDTOptNDS, CDTDialog)
    ON_BN_CLICKED(IDC_NDSOPT_BACK_UP, &CDTOptNDS::OnBackupNds)
    ON_BN_CLICKED(IDC_NDSOPT_HELP, &CDTOptNDS::OnHelp)
END_MESSAGE_MAP()

CDTOptNDS::CDTOptNDS(CWnd* parent, int warn) : CDTDialog(IDD_NDSOPT, parent), m_warn(warn) {}

void CDTOptNDS::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, IDC_NDSOPT_BACK_UP, m_backUpNds);
    DDX_Text(dx, IDC_NDSOPT_TREE, m_treeName);
    DDX_Text(dx, IDC_NDSOPT_SERVER, m_serverName);
    DDX_Text(dx, IDC_NDSOPT_LOGIN, m_loginName);
    KSDDV_MaxChars(dx, m_loginName, kMaxNdsLogin);
    DDX_HeldPassword(dx, IDC_NDSOPT_PASSWORD, m_password, kMaxNdsPassword);
}

BOOL CDTOptNDS::OnInitDialog() {
    CDTDialog::OnInitDialog();
    if (m_warn) AfxMessageBox(IDS_NDSOPT_WARNING, MB_OK);
    OnBackupNds();
    return TRUE;
}

void CDTOptNDS::OnBackupNds() {
    EnableDlgItems({IDC_NDSOPT_TREE_LABEL, IDC_NDSOPT_TREE, IDC_NDSOPT_SERVER_LABEL, IDC_NDSOPT_SERVER,
                    IDC_NDSOPT_LOGIN_LABEL, IDC_NDSOPT_LOGIN, IDC_NDSOPT_PASSWORD_LABEL, IDC_NDSOPT_PASSWORD},
                   IsChecked(*this, IDC_NDSOPT_BACK_UP));
}

void CDTOptNDS::OnHelp() {
    ShowHelp(kNdsHelpTopic);
}
