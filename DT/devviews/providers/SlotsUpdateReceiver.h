#pragma once

#include <atomic>

#include "DT/platform/ServerType.h"
#include "DT/platform/TapeServer.h"

// The part of a provider that has the tape server call back when slots change, and counts the calls. The callback
// comes on the server's thread and finds the receiver by its id, in the registry of the console's main window.
class CSlotsUpdateCBReceiver {
public:
    enum class Registration { Done, Refused, NoHandle, WrongServerType };

    CSlotsUpdateCBReceiver();
    CSlotsUpdateCBReceiver(const CSlotsUpdateCBReceiver&) = delete;
    CSlotsUpdateCBReceiver& operator=(const CSlotsUpdateCBReceiver&) = delete;
    virtual ~CSlotsUpdateCBReceiver();

    // A registration is good for one callback, so each callback asks for the next.
    virtual Registration ReSetupCB() = 0;

    // Returns TRUE when the receiver ends unregistered.
    BOOL SetupCB(ServerType serverType, TSIHANDLE* handle);
    // No callback is running in the receiver, or reaches it, once this has returned.
    void UnRegisterCB(TSIHANDLE* handle);
    int OnSlotChange();

protected:
    // Whether a slot change is sure to be signalled.
    bool IsListening() const { return m_callbackMode && m_findable; }
    Registration RegisterAgain(ServerType serverType, TSIHANDLE* handle, const char* className);

    std::atomic<int> m_SlotUpdated = 0;

private:
    int Register(TSIHANDLE handle);
    void Withdraw();

    std::atomic<bool> m_callbackMode = false;
    bool m_findable = false;
    DWORD m_receiverId = 0;
};

int SlotUpdateCB(const _TSI_SLOT_UPDATE* update);
