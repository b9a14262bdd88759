#pragma once

// Message maps. Each entry holds a small function that unpacks the message and calls the handler by its real type, so a
// handler with the wrong signature does not compile.

#include <functional>
#include <span>
#include <type_traits>

#include "framework/Win32.h"

class CCmdTarget;
class CCmdUI;

inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// Added to a message that a parent hands back to the control it came from.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;

// A notification on its way along the command route.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// One message on its way into a handler.
struct MessageCall {
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;
    void* extra = nullptr;
    LRESULT result = 0;

    template <typename T>
    T* LParamAs() const {
        return reinterpret_cast<T*>(lParam);
    }
    NMHDR* Header() const { return static_cast<AFX_NOTIFY*>(extra)->pNMHDR; }
    LRESULT* NotifyResult() const { return static_cast<AFX_NOTIFY*>(extra)->pResult; }

    // Keeps a handler's result as the message's.
    bool Returns(auto value) {
        if constexpr (std::is_pointer_v<decltype(value)>) {
            result = reinterpret_cast<LRESULT>(value);
        } else {
            result = static_cast<LRESULT>(value);
        }
        return true;
    }
};

struct AFX_MSGMAP_ENTRY {
    UINT message;
    WORD code;
    UINT firstId;
    UINT lastId;
    bool (*invoke)(CCmdTarget& target, MessageCall& call);  // false lets the routing go on
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* base = nullptr;
    std::span<const AFX_MSGMAP_ENTRY> entries;
};

// Calls a handler that returns nothing, and so always ends the routing.
template <typename Handler, typename... Args>
    requires std::is_void_v<std::invoke_result_t<Handler, Args...>>
bool CallHandler(Handler handler, Args&&... args) {
    std::invoke(handler, std::forward<Args>(args)...);
    return true;
}

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// clang-format off
// The first entry is there only because an array cannot be empty.
#define BEGIN_MESSAGE_MAP(Class, Base)                                              \
    const AFX_MSGMAP* Class::GetMessageMap() const { return GetThisMessageMap(); }  \
    const AFX_MSGMAP* Class::GetThisMessageMap() {                                  \
        using ThisClass [[maybe_unused]] = Class;                                   \
        using BaseClass = Base;                                                     \
        static const AFX_MSGMAP_ENTRY entries[] = {{},

#define END_MESSAGE_MAP()                                                                           \
        };                                                                                          \
        static const AFX_MSGMAP map{BaseClass::GetThisMessageMap(), std::span{entries}.subspan(1)}; \
        return &map;                                                                                \
    }

// An entry whose body sees the object as `self` and the MessageCall as `call`.
#define FW_ENTRY(message, code, firstId, lastId, ...)                                                      \
    {static_cast<UINT>(message), static_cast<WORD>(code), static_cast<UINT>(firstId), static_cast<UINT>(lastId), \
     [](CCmdTarget& target, [[maybe_unused]] MessageCall& call) -> bool {                                  \
         auto& self = static_cast<ThisClass&>(target);                                                     \
         __VA_ARGS__;                                                                                      \
     }},

// Commands and control notifications: void(), void(UINT id) for a range, BOOL(UINT id) for the _EX forms.
#define ON_CONTROL(code, id, handler) FW_ENTRY(WM_COMMAND, code, id, id, return CallHandler(handler, self))
#define ON_CONTROL_RANGE(code, first, last, handler) \
    FW_ENTRY(WM_COMMAND, code, first, last, return CallHandler(handler, self, call.id))
#define ON_CONTROL_REFLECT(code, handler) \
    FW_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return CallHandler(handler, self))
#define ON_CONTROL_REFLECT_EX(code, handler) FW_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return (self.*handler)())
#define ON_COMMAND(id, handler) ON_CONTROL(CN_COMMAND, id, handler)
#define ON_COMMAND_RANGE(first, last, handler) ON_CONTROL_RANGE(CN_COMMAND, first, last, handler)
#define ON_COMMAND_EX_RANGE(first, last, handler) \
    FW_ENTRY(WM_COMMAND, CN_COMMAND, first, last, return (self.*handler)(call.id))
#define ON_COMMAND_EX(id, handler) ON_COMMAND_EX_RANGE(id, id, handler)

// void(CCmdUI*)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, handler) \
    FW_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last, return CallHandler(handler, self, static_cast<CCmdUI*>(call.extra)))
#define ON_UPDATE_COMMAND_UI(id, handler) ON_UPDATE_COMMAND_UI_RANGE(id, id, handler)

// void(NMHDR*, LRESULT*). The range and _EX forms take the id first (not the reflected one); _EX forms return BOOL.
#define ON_NOTIFY(code, id, handler) \
    FW_ENTRY(WM_NOTIFY, code, id, id, return CallHandler(handler, self, call.Header(), call.NotifyResult()))
#define ON_NOTIFY_RANGE(code, first, last, handler) \
    FW_ENTRY(WM_NOTIFY, code, first, last, return CallHandler(handler, self, call.id, call.Header(), call.NotifyResult()))
#define ON_NOTIFY_EX_RANGE(code, first, last, handler) \
    FW_ENTRY(WM_NOTIFY, code, first, last, return (self.*handler)(call.id, call.Header(), call.NotifyResult()))
#define ON_NOTIFY_EX(code, id, handler) ON_NOTIFY_EX_RANGE(code, id, id, handler)
#define ON_NOTIFY_REFLECT(code, handler) \
    FW_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, return CallHandler(handler, self, call.Header(), call.NotifyResult()))
#define ON_NOTIFY_REFLECT_EX(code, handler) \
    FW_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, return (self.*handler)(call.Header(), call.NotifyResult()))

// LRESULT(WPARAM, LPARAM). A map is built at its first use, so the number of a registered message is known by then.
#define ON_MESSAGE(message, handler) FW_ENTRY(message, 0, 0, 0, return call.Returns((self.*handler)(call.wParam, call.lParam)))
#define ON_REGISTERED_MESSAGE(message, handler) ON_MESSAGE(message, handler)

#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_STN_CLICKED(id, handler) ON_CONTROL(STN_CLICKED, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_EN_UPDATE(id, handler) ON_CONTROL(EN_UPDATE, id, handler)
#define ON_EN_SETFOCUS(id, handler) ON_CONTROL(EN_SETFOCUS, id, handler)
#define ON_EN_KILLFOCUS(id, handler) ON_CONTROL(EN_KILLFOCUS, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
#define ON_CBN_SELENDOK(id, handler) ON_CONTROL(CBN_SELENDOK, id, handler)
#define ON_CBN_SELENDCANCEL(id, handler) ON_CONTROL(CBN_SELENDCANCEL, id, handler)
#define ON_CBN_EDITCHANGE(id, handler) ON_CONTROL(CBN_EDITCHANGE, id, handler)
#define ON_CBN_DROPDOWN(id, handler) ON_CONTROL(CBN_DROPDOWN, id, handler)
#define ON_CBN_CLOSEUP(id, handler) ON_CONTROL(CBN_CLOSEUP, id, handler)
#define ON_CBN_SETFOCUS(id, handler) ON_CONTROL(CBN_SETFOCUS, id, handler)
#define ON_CBN_KILLFOCUS(id, handler) ON_CONTROL(CBN_KILLFOCUS, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
#define ON_LBN_DBLCLK(id, handler) ON_CONTROL(LBN_DBLCLK, id, handler)
#define ON_LBN_SETFOCUS(id, handler) ON_CONTROL(LBN_SETFOCUS, id, handler)
// clang-format on
