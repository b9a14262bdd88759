/*
 * Runs the dialogs that set how a volume, an Internet host or an agent is reached. Public members
 * go to the controls through DoDataExchange when the base OnInitDialog runs, and come back when OK
 * updates the data. Values for the radio buttons must therefore be ready before the base call,
 * while code that asks whether a button is checked has to follow it. The disk dialog translates
 * between radio indexes and method codes with two tables, and the option dialog takes a new key
 * only once it is confirmed.
 */
#include "DT/agents/access/AccessDialogs.h"

#include <algorithm>

#include "DT/agents/access/AccessIds.h"
#include "DT/common/ConfirmPasswordDialog.h"
#include "DT/common/HeldPassword.h"
#include "DT/platform/Console.h"

namespace {

// Ties a radio button to the bit that makes it available and to the code the caller gets.
// DDX_Radio counts buttons from 0, so a row's position must equal its button's index.
struct MethodRow {
    int radio;
    CDiskAccessDlg::Available available;
    int method;
};

// In the order of the radio buttons.
constexpr MethodRow kMethods[] = {
    {IDC_DISKACCESS_FILES, CDiskAccessDlg::kFilesAvailable, CDiskAccessDlg::kFiles},
    {IDC_DISKACCESS_IMAGE, CDiskAccessDlg::kImageAvailable, CDiskAccessDlg::kImage},
    {IDC_DISKACCESS_RAW, CDiskAccessDlg::kRawAvailable, CDiskAccessDlg::kRaw},
    {IDC_DISKACCESS_SNAPSHOT, CDiskAccessDlg::kSnapshotAvailable, CDiskAccessDlg::kSnapshot},
    {IDC_DISKACCESS_SERVERLESS, CDiskAccessDlg::kServerlessAvailable, CDiskAccessDlg::kServerless},
};
// Also indexed by radio button: 0 is files, 1 image, 2 raw.
constexpr int kSnapshotOptions[] = {CDiskAccessDlg::kSnapshotFiles, CDiskAccessDlg::kSnapshotImage,
                                    CDiskAccessDlg::kSnapshotRaw};

// The index of the first row that matches, or else 0.
int IndexOrFirst(const auto& rows, auto matches) {
    const auto row = std::ranges::find_if(rows, matches);
    return row != std::end(rows) ? static_cast<int>(row - std::begin(rows)) : 0;
}

constexpr int kMaxTypedKey = 23;
constexpr int kMaxKey = 24;

}  // namespace

BEGIN_MESSAGE_MAP(CDiskAccessDlg, CAgentDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DISKACCESS_FILES, IDC_DISKACCESS_SNAPSHOT, &CDiskAccessDlg::EnableSnapOn)
END_MESSAGE_MAP()

CDiskAccessDlg::CDiskAccessDlg(CWnd* parent) : CAgentDialog(IDD_DISK_ACCESS, parent) {}

void CDiskAccessDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_DISKACCESS_FILES, m_methodIndex);
    DDX_Radio(pDX, IDC_DISKACCESS_SNAP_FILES, m_snapshotIndex);
}

BOOL CDiskAccessDlg::OnInitDialog() {
    for (const MethodRow& row : kMethods) EnableDlgItems({row.radio}, (m_availableMethods & row.available) != 0);
    m_methodIndex = InitialMethodIndex();
    m_snapshotIndex = m_snapshotOption;
    // With the snapshot bit set, the option is a code to look up: 2048 gives index 1, and an
    // unknown code gives 0. Without the bit, m_snapshotOption is used as an index just as it came
    // in.
    if ((m_availableMethods & kSnapshotAvailable) != 0) {
        m_snapshotIndex = IndexOrFirst(kSnapshotOptions, [&](int option) { return option == m_snapshotOption; });
    }
    CAgentDialog::OnInitDialog();
    EnableSnapOn();
    return TRUE;
}

// kFiles doubles as "no choice yet" and selects the first available row: with a mask of 0x110 that
// is the image row, index 1, because it stands before raw. Another method selects its own row even
// if its button is disabled, and an unknown one selects row 0.
int CDiskAccessDlg::InitialMethodIndex() const {
    return IndexOrFirst(kMethods, [&](const MethodRow& row) {
        return m_method == kFiles ? (m_availableMethods & row.available) != 0 : row.method == m_method;
    });
}

void CDiskAccessDlg::EnableSnapOn(UINT) {
    EnableDlgItems({IDC_DISKACCESS_SNAP_FILES, IDC_DISKACCESS_SNAP_IMAGE, IDC_DISKACCESS_SNAP_RAW},
                   IsChecked(IDC_DISKACCESS_SNAPSHOT));
}

void CDiskAccessDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // DDX_Radio gives -1 when no button is checked; max turns that into the first row instead of
    // indexing before the table.
    m_method = kMethods[std::max(m_methodIndex, 0)].method;
    m_snapshotOption = m_method == kSnapshot ? kSnapshotOptions[std::max(m_snapshotIndex, 0)] : m_snapshotIndex;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CAccessTypeDlg, CAgentDialog)
    ON_BN_CLICKED(IDC_ACCESSTYPE_CERN, &CAccessTypeDlg::OnCernR)
    ON_BN_CLICKED(IDC_ACCESSTYPE_DIRECT, &CAccessTypeDlg::OnLocalR)
    ON_BN_CLICKED(IDC_ACCESSTYPE_SYSTEM, &CAccessTypeDlg::OnLocalR)
END_MESSAGE_MAP()

CAccessTypeDlg::CAccessTypeDlg(CWnd* parent) : CAgentDialog(IDD_ACCESS_TYPE, parent) {}

void CAccessTypeDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_ACCESSTYPE_DIRECT, m_access);
    DDX_Text(pDX, IDC_ACCESSTYPE_PROXY, m_proxy);
}

BOOL CAccessTypeDlg::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    EnableProxy();
    return TRUE;
}

void CAccessTypeDlg::EnableProxy() {
    EnableDlgItems({IDC_ACCESSTYPE_PROXY_LABEL, IDC_ACCESSTYPE_PROXY}, IsChecked(IDC_ACCESSTYPE_CERN));
}

CAgentRemoteProtocol::CAgentRemoteProtocol(CWnd*) : CAgentDialog(IDD_REMOTE_PROTOCOL, nullptr) {}

void CAgentRemoteProtocol::DoDataExchange(CDataExchange* pDX) {
    // Runs before the radio exchange, so a locked dialog opens on TCP/IP even if the caller passed
    // one of the two barred protocols.
    if (m_locked && (m_protocol == kNamedPipes || m_protocol == kVi)) m_protocol = kTcpIp;
    DDX_Radio(pDX, IDC_REMOTEPROTOCOL_PIPES, m_protocol);
}

BOOL CAgentRemoteProtocol::OnInitDialog() {
    EnableDlgItems({IDC_REMOTEPROTOCOL_PIPES, IDC_REMOTEPROTOCOL_VI}, !m_locked);
    return CAgentDialog::OnInitDialog();
}

BEGIN_MESSAGE_MAP(CDTAgentOption, CAgentDialog)
    ON_BN_CLICKED(IDC_AGENTOPT_ENCRYPT, &CDTAgentOption::OnDtAgentEncryption)
END_MESSAGE_MAP()

CDTAgentOption::CDTAgentOption(CWnd* parent) : CAgentDialog(IDD_AGENT_OPTION, parent) {}

void CDTAgentOption::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_AGENTOPT_COMPRESS, m_compression);
    DDX_Check(pDX, IDC_AGENTOPT_ENCRYPT, m_encryption);
    // The length check reads the field's own text, and the edit is prepared first so that a failed
    // check puts the focus there.
    if (pDX->m_bSaveAndValidate) {
        pDX->PrepareEditCtrl(IDC_AGENTOPT_KEY);
        KSDDV_MaxChars(pDX, GetDlgItemText(IDC_AGENTOPT_KEY), kMaxKey);
    }
    DDX_HeldPassword(pDX, IDC_AGENTOPT_KEY, m_key, kMaxKey);
}

BOOL CDTAgentOption::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    // Limits typing to 23 characters, one fewer than the check in DoDataExchange accepts.
    SendDlgItemMessage(IDC_AGENTOPT_KEY, EM_LIMITTEXT, kMaxTypedKey);
    OnDtAgentEncryption();
    return TRUE;
}

void CDTAgentOption::OnDtAgentEncryption() {
    EnableDlgItems({IDC_AGENTOPT_KEY_LABEL, IDC_AGENTOPT_KEY}, IsChecked(IDC_AGENTOPT_ENCRYPT));
}

// UpdateData overwrites m_key before the user has confirmed it. The copy puts the former key back
// if the exchange or the confirmation fails, and is wiped on every way out.
void CDTAgentOption::OnOK() {
    CString heldKey = m_key;
    const WipeOnExit wipe{heldKey};
    if (UpdateData(TRUE) && (!m_encryption || ConfirmKey())) {
        EndDialog(IDOK);
    } else {
        AssignSecret(m_key, heldKey);
    }
}

// Cancelling the confirmation returns to the dialog without a message. An empty or differing key
// gets one, and since Refuse returns false, the last line is true only for equal keys.
bool CDTAgentOption::ConfirmKey() {
    if (m_key.IsEmpty()) return Refuse(IDS_AGENTOPT_NEEDS_KEY, IDC_AGENTOPT_KEY);
    CDTConfPassDlg confirmation(this, CDTConfPassDlg::kEncryptionKeyMode);
    if (confirmation.DoModal() != IDOK) return false;
    return confirmation.m_password == m_key || Refuse(IDS_AGENTOPT_KEYS_DIFFER, IDC_AGENTOPT_KEY, MB_ICONSTOP);
}
