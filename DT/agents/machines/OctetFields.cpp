#include "DT/agents/machines/OctetFields.h"

#include "DT/agents/machines/MachineIds.h"

namespace {

constexpr std::array kOctetIds = {IDC_AGENT_OCTET1, IDC_AGENT_OCTET2, IDC_AGENT_OCTET3, IDC_AGENT_OCTET4};
constexpr int kOctetDigits = 3;

}  // namespace

void COctetFields::Attach(CWnd& dialog) {
    m_dialog = &dialog;
    const auto idAt = [](size_t index) { return index < kOctetIds.size() ? kOctetIds[index] : 0; };
    const auto windowAt = [&](size_t index) {
        return idAt(index) ? ::GetDlgItem(dialog.m_hWnd, idAt(index)) : nullptr;
    };
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i].SubclassDlgItem(kOctetIds[i], &dialog);
        m_edits[i].SetPosition(static_cast<int>(i) + 1, idAt(i + 1));
        m_edits[i].SetNextPrevWnd(windowAt(i + 1), i > 0 ? windowAt(i - 1) : nullptr);
        m_edits[i].LimitText(kOctetDigits);
    }
}

void COctetFields::Enable(bool enable) {
    for (CEditIP& edit : m_edits) edit.EnableWindow(enable);
    m_dialog->GetDlgItem(IDC_AGENT_IP_LABEL)->EnableWindow(enable);
}

void COctetFields::ShowZeros() {
    for (CEditIP& edit : m_edits) edit.SetWindowText("0");
}

void COctetFields::Exchange(CDataExchange* pDX, AgentAddress::Octets& octets, int firstMaximum) {
    for (size_t i = 0; i < octets.size(); ++i) {
        DDX_Text(pDX, kOctetIds[i], octets[i]);
        DDV_MinMaxInt(pDX, octets[i], 0, i == 0 ? firstMaximum : kMaxOctet);
    }
}
