/*
 * Keeps one pending request per receiver, the latest winning, and delivers them in batches, on a
 * new thread after Raise or on the caller's own in EndAll.
 */
#include "host/tapeserver/SlotSignals.h"

#include <thread>
#include <utility>

namespace host::tape {

void SlotSignals::Register(const _TSI_SLOT_UPDATE_REQUEST& request) {
    const std::scoped_lock lock(m_lock);
    m_requests[request.receiverId] = request;
}

void SlotSignals::Raise() {
    const std::scoped_lock lock(m_lock);
    // Simulators are never destroyed, so the thread may outlive the caller.
    if (!std::exchange(m_raised, true)) std::thread([this] { Flush(); }).detach();
}

void SlotSignals::Flush() {
    // A callback must not call Flush or EndAll, which would wait for this lock forever.
    const std::scoped_lock delivery(m_deliveryLock);
    std::map<DWORD, _TSI_SLOT_UPDATE_REQUEST> due;
    {
        const std::scoped_lock lock(m_lock);
        // Emptying the map first lets callbacks register for the next round.
        if (std::exchange(m_raised, false)) due.swap(m_requests);
    }
    for (const auto& [receiverId, request] : due) {
        const _TSI_SLOT_UPDATE update{sizeof update, receiverId, 0, 0, 0};
        request.callback(&update);
    }
}

void SlotSignals::EndAll() {
    {
        const std::scoped_lock lock(m_lock);
        m_raised = true;
    }
    Flush();
}

}  // namespace host::tape
