#pragma once

#include "DT/agents/machines/AgentAddress.h"
#include "DT/common/EditIP.h"
#include "framework/Dialog.h"

// The four boxes in which the agent dialogs take an IPv4 address, and the label in front of them.
class COctetFields {
public:
    static constexpr int kMaxOctet = 255;
    static constexpr int kMaxFirstHostOctet = 223;  // higher ones start multicast and reserved addresses

    void Attach(CWnd& dialog);
    void Enable(bool enable);
    void ShowZeros();
    // Refuses an octet above 255, and a first octet above `firstMaximum`.
    static void Exchange(CDataExchange* pDX, AgentAddress::Octets& octets, int firstMaximum);

private:
    std::array<CEditIP, 4> m_edits;
    CWnd* m_dialog = nullptr;
};
