#include "DT/agents/local/UnixOptionsDialog.h"

#include <algorithm>
#include <bit>

#include "DT/platform/Console.h"
#include "DT/platform/ItemType.h"

namespace {

constexpr UINT kHelpTopic = 128;
constexpr DWORD kChoiceMask = 0b111;

struct CheckRow {
    int id;
    DWORD bit;
    bool inverted;  // the bit turns the option off
};

constexpr CheckRow kChecks[] = {
    {IDC_UNIXLOCAL_RESET_ACCESS_TIME, 0x20, true}, {IDC_UNIXLOCAL_NFS, 0x10, false},
    {IDC_UNIXLOCAL_SMB_LINKS, 0x04, false},        {IDC_UNIXLOCAL_NO_ESTIMATE, 0x40, false},
    {IDC_UNIXLOCAL_ACROSS, 0x100, true},
};

bool IsWholeAgent(ItemType type) {
    return type == ItemType::None || type == ItemType::UnixAgent || type == ItemType::MacOsxAgent;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTUnixLocalOptions, CAgentDialog)
    ON_BN_CLICKED(IDC_UNIXLOCAL_RESET_ACCESS_TIME, &CDTUnixLocalOptions::OnResetLastAccessTime)
    ON_BN_CLICKED(IDC_UNIXLOCAL_NFS, &CDTUnixLocalOptions::OnTraverseNfs)
    ON_BN_CLICKED(IDC_UNIXLOCAL_SMB_LINKS, &CDTUnixLocalOptions::OnTraverseSmbLink)
    ON_BN_CLICKED(IDC_UNIXLOCAL_NO_ESTIMATE, &CDTUnixLocalOptions::OnEstimationOff)
    ON_BN_CLICKED(IDC_UNIXLOCAL_ACROSS, &CDTUnixLocalOptions::OnAcrossFS)
    ON_BN_CLICKED(IDC_UNIXLOCAL_HELP, &CDTUnixLocalOptions::OnDtHelp)
END_MESSAGE_MAP()

CDTUnixLocalOptions::CDTUnixLocalOptions(CWnd* parent)
    : CAgentDialog(IDD_UNIX_LOCAL_OPTIONS, parent), m_hostType(ksGetMDIChildHostType(parent)) {}

void CDTUnixLocalOptions::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_UNIXLOCAL_VERIFY_NONE, m_choice);
}

BOOL CDTUnixLocalOptions::OnInitDialog() {
    m_initialWord = m_optionWord;
    if (IsWholeAgent(static_cast<ItemType>(m_kind))) {
        for (const auto& [id, bit, inverted] : kChecks) SetChecked({id}, ((m_optionWord & bit) != 0) != inverted);
    } else {
        SetChecked({IDC_UNIXLOCAL_RESET_ACCESS_TIME}, true);
        EnableDlgItems({IDC_UNIXLOCAL_NFS, IDC_UNIXLOCAL_SMB_LINKS, IDC_UNIXLOCAL_ACROSS}, false);
    }

    const DWORD choices = m_optionWord / kFirstChoiceBit & kChoiceMask;
    m_choice = choices != 0 ? std::countr_zero(choices) : 0;
    m_optionWord &= ~(kChoiceMask * kFirstChoiceBit);
    EnableDlgItems({IDC_UNIXLOCAL_VERIFY_SCAN, IDC_UNIXLOCAL_VERIFY_COMPARE}, m_hostType == ServerType::Unix);
    return CAgentDialog::OnInitDialog();
}

void CDTUnixLocalOptions::StoreCheck(int id) {
    const CheckRow& row = *std::ranges::find(kChecks, id, &CheckRow::id);
    m_optionWord = IsChecked(id) != row.inverted ? m_optionWord | row.bit : m_optionWord & ~row.bit;
}

void CDTUnixLocalOptions::OnCancel() {
    m_optionWord = m_initialWord;
    CAgentDialog::OnCancel();
}

void CDTUnixLocalOptions::OnDtHelp() {
    ShowHelp(kHelpTopic);
}
