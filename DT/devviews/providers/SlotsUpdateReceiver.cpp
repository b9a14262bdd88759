#include "DT/devviews/providers/SlotsUpdateReceiver.h"

#include <mutex>

#include "DT/devviews/providers/ProviderLog.h"
#include "DT/devviews/providers/TapeReads.h"
#include "DT/platform/DesktopWindow.h"

namespace {

constexpr int kCallbackTaken = 0;
constexpr int kCallbackRefused = -1;

// Held from a callback's look-up to its end, so that the receiver found cannot go away under it.
std::mutex& CallbackLock() {
    static std::mutex& lock = *new std::mutex;  // The server's thread may call while the process ends.
    return lock;
}

// No exception may reach the tape server library.
template <class Step>
void RunGuarded(const char* name, Step step) {
    try {
        step();
    } catch (...) {
        DebugLog("SlotsUpdate  :  EXCEPTION IN CALLBACK (%s)\n", name);
    }
}

bool HasChangers(TSIHANDLE handle) {
    const auto changers = ReadDeviceCount(handle, kDeviceTypeChanger);
    if (!changers) {
        DebugLog(
            "SlotsUpdate  :  SetupCB : no registration - error in TSIGetNumberOfDevices = %d, assuming to changer "
            "devices !\n",
            changers.result);
    } else if (*changers == 0) {
        DebugLog("SlotsUpdate  :  SetupCB : no registration - no changer devices found.\n");
    }
    return changers && *changers != 0;
}

}  // namespace

int SlotUpdateCB(const _TSI_SLOT_UPDATE* update) {
    if (!update) return kCallbackRefused;
    DebugLog("SlotsUpdate  :  Callback function SlotUpdateCB is called for Receiver ID = %d (ret=%d, status=%d)\n",
             update->receiverId, update->result, update->status);

    const std::scoped_lock lock(CallbackLock());
    const CKSDesktopWindow* desktop = ksGetDesktopWindow();
    if (!desktop) return kCallbackRefused;
    CSlotsUpdateCBReceiver* receiver = nullptr;
    if (!desktop->GetSlotsUpdateCBReceiver(update->receiverId, receiver)) {
        DebugLog("SlotsUpdate  :  Callback function: GetSlotsUpdateCBReceiver CANNOT find Receiver with ID %d\n",
                 update->receiverId);
        return kCallbackRefused;
    }
    if (!receiver) {
        DebugLog("SlotsUpdate  :  Callback function: GetSlotsUpdateCBReceiver returned NULL\n");
        return kCallbackRefused;
    }
    RunGuarded("OnSlotChange", [&] { receiver->OnSlotChange(); });
    RunGuarded("ReSetupCB", [&] { receiver->ReSetupCB(); });
    return kCallbackTaken;
}

CSlotsUpdateCBReceiver::CSlotsUpdateCBReceiver() {
    if (CKSDesktopWindow* desktop = ksGetDesktopWindow()) m_receiverId = desktop->GetNextReceiverID();
}

CSlotsUpdateCBReceiver::~CSlotsUpdateCBReceiver() {
    Withdraw();
}

BOOL CSlotsUpdateCBReceiver::SetupCB(ServerType serverType, TSIHANDLE* handle) {
    Withdraw();
    m_callbackMode = ksGetUseSlotUpdateCB() && serverType == ServerType::Windows;
    if (!m_callbackMode) return TRUE;
    if (!handle) {
        m_callbackMode = false;
        DebugLog("SlotsUpdate  :  SetupCB : no registration - TSIHANDLE is NULL\n");
        return TRUE;
    }
    if (!HasChangers(*handle)) return TRUE;

    // The first callback may come at once, and must find the receiver.
    m_SlotUpdated = 0;
    if (CKSDesktopWindow* desktop = ksGetDesktopWindow()) {
        desktop->RegisterSlotsUpdateCBReceiver(m_receiverId, this);
        m_findable = true;
    }
    const int result = Register(*handle);
    if (result == 0) {
        DebugLog("SlotsUpdate  :  SetupCB : registration succeeded for Receiver with ID = %d\n", m_receiverId);
        return FALSE;
    }
    Withdraw();
    DebugLog(result == kTsiNotSupported ? "SlotsUpdate  :  feature not supported by the server.\n"
                                        : "SlotsUpdate  :  SetupCB : registration FAILED\n");
    return TRUE;
}

void CSlotsUpdateCBReceiver::UnRegisterCB(TSIHANDLE* handle) {
    Withdraw();
    if (!m_callbackMode) return;
    if (!handle) {
        DebugLog("SlotsUpdate  :  UnregisterCB with NULL TSIHANDLE was called!\n");
        return;
    }
    std::vector<BYTE> buffer(kTsiCommandBufferSize);
    const bool done = TSIExecuteCommand(*handle, kTsiUnregisterSlotUpdates, 0, buffer.data()) == 0;
    DebugLog(done ? "SlotsUpdate  :  UnRegisterCB : succeeded\n" : "SlotsUpdate  :  UnRegisterCB : FAILED\n");
}

int CSlotsUpdateCBReceiver::OnSlotChange() {
    const int signals = ++m_SlotUpdated;
    DebugLog("SlotsUpdate  :  OnSlotChange : m_SlotUpdated is now %d\n", signals);
    return 0;
}

CSlotsUpdateCBReceiver::Registration CSlotsUpdateCBReceiver::RegisterAgain(ServerType serverType, TSIHANDLE* handle,
                                                                           const char* className) {
    if (!handle) {
        m_callbackMode = false;
        DebugLog("SlotsUpdate  :  ReSetupCB : no TSIHANDLE - no re-registration.\n");
        return Registration::NoHandle;
    }
    if (serverType != ServerType::Windows) {
        m_callbackMode = false;
        return Registration::WrongServerType;
    }
    m_callbackMode = true;
    const int result = Register(*handle);
    const char* refusal = result == kTsiNotSupported ? "feature not supported by the server." : "REregistration FAILED";
    DebugLog("SlotsUpdate  :  %s::ReSetupCB : %s\n", className, result == 0 ? "REregistration succeeded" : refusal);
    return result == 0 ? Registration::Done : Registration::Refused;
}

// Only a refusal writes the mode: after a success, a callback may already have been refused in its turn.
int CSlotsUpdateCBReceiver::Register(TSIHANDLE handle) {
    const _TSI_SLOT_UPDATE_REQUEST request{sizeof request, m_receiverId, SlotUpdateCB, {}};
    const int result = ExtUniTSIRegisterSlotUpdateCB(handle, 0, &request);
    if (result != 0) m_callbackMode = false;
    return result;
}

void CSlotsUpdateCBReceiver::Withdraw() {
    const std::scoped_lock lock(CallbackLock());
    m_findable = false;
    if (CKSDesktopWindow* desktop = ksGetDesktopWindow()) desktop->UnRegisterSlotsUpdateCBReceiver(m_receiverId);
}
