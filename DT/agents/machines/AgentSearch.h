#pragma once

#include <optional>

#include "DT/platform/AgentDiscovery.h"
#include "DT/platform/ItemType.h"
#include "framework/String.h"

// One way to reach a discovered agent; a machine with both protocols is found twice.
struct DiscoveredAgent {
    CString name;
    CString address;
    bool tcpIp;
};

// Goes through the agents that the directory service has discovered for one container of the source tree, and reports
// those that are supported and not known yet.
class AgentSearch {
public:
    // The window that runs the search.
    class Observer {
    public:
        virtual void OnSearchStarted(DWORD recordCount) = 0;
        virtual void OnRecordRead() = 0;
        virtual void OnAgentFound(const DiscoveredAgent& agent) = 0;
        // Asked before each record; false ends the search.
        virtual bool KeepSearching() = 0;
        // `keyName` is the machine's name followed by "_IP" or "_IPX".
        virtual bool IsNewMachine(ItemType agentType, const CString& keyName) = 0;

    protected:
        ~Observer() = default;
    };

    AgentSearch(ItemType containerType, Observer& observer);

    void EnumerateAgentsAutoDiscovery();

    // Empty when the agent has no such address.
    static CString FormatIPXAddress(const tagKSProdRecord& product);
    static CString GetAgentIPAddress(DWORD address, const CString& name);

private:
    void ReadRecords(HANDLE enumeration, DWORD count);
    void CheckAgent(const tagKSRecord& machine, const tagKSProdRecord& product, int productKind);
    bool CheckAgent(const CString& keyName, const CString& address);

    Observer& m_observer;
    ItemType m_agentType = ItemType::None;
    std::optional<AgentClass> m_class;
};
