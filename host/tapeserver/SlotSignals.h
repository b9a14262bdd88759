#pragma once

#include <map>
#include <mutex>

#include "DT/platform/TapeServer.h"

namespace host::tape {

// The slot-update registrations of one server. Each is good for one callback.
class HOST_API SlotSignals {
public:
    void Register(const _TSI_SLOT_UPDATE_REQUEST& request);
    // Has every registered receiver called from another thread.
    void Raise();
    // Returns once everything raised so far has been delivered.
    void Flush();
    // All users of a server share its handle, so an unregistration cannot tell whose it is. It ends them all with a
    // last callback, on which the receivers that remain register again.
    void EndAll();

private:
    std::mutex m_deliveryLock;  // Held during callbacks, which call Register.
    std::mutex m_lock;
    std::map<DWORD, _TSI_SLOT_UPDATE_REQUEST> m_requests;
    bool m_raised = false;
};

}  // namespace host::tape
