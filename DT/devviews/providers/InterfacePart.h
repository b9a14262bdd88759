#pragma once

#include "framework/Win32.h"

// One interface of an object that has several. Asked for IUnknown it answers with itself; the object finds the others.
template <class Interface>
class InterfacePart : public Interface {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** out) final {
        IUnknown* found = id == IID_IUnknown ? static_cast<Interface*>(this) : FindInterface(id);
        *out = found;
        if (!found) return E_NOINTERFACE;
        found->AddRef();
        return S_OK;
    }

protected:
    ~InterfacePart() = default;

    virtual IUnknown* FindInterface(REFIID id) = 0;
};

// The one of the object's interfaces that has the id, or null.
template <class... Interfaces, class Object>
IUnknown* FindAmong(Object* object, REFIID id) {
    IUnknown* found = nullptr;
    ((found = id == Interfaces::kId ? static_cast<Interfaces*>(object) : found), ...);
    return found;
}
