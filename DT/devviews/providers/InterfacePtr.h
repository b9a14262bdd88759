#pragma once

#include "framework/Win32.h"

#include <utility>

// Holds one reference to an interface.
template <class Interface>
class InterfacePtr {
public:
    InterfacePtr() = default;
    // Takes a reference of its own.
    explicit InterfacePtr(Interface* pointer) : m_pointer(pointer) {
        if (m_pointer) m_pointer->AddRef();
    }
    InterfacePtr(const InterfacePtr& other) : InterfacePtr(other.m_pointer) {}
    InterfacePtr(InterfacePtr&& other) noexcept : m_pointer(other.Detach()) {}
    InterfacePtr& operator=(InterfacePtr other) noexcept {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }
    ~InterfacePtr() { Reset(); }

    Interface* Get() const { return m_pointer; }
    Interface* operator->() const { return m_pointer; }
    Interface& operator*() const { return *m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

    void Reset() {
        if (Interface* pointer = Detach()) pointer->Release();
    }
    // Hands the reference over to the caller.
    Interface* Detach() { return std::exchange(m_pointer, nullptr); }
    // For an out argument that receives a reference.
    Interface** Put() {
        Reset();
        return &m_pointer;
    }

    // Another interface of the same object; empty when it has none, or when this pointer is empty.
    template <class Other>
    InterfacePtr<Other> Query() const {
        InterfacePtr<Other> other;
        if (m_pointer) m_pointer->QueryInterface(Other::kId, reinterpret_cast<void**>(other.Put()));
        return other;
    }

private:
    Interface* m_pointer = nullptr;
};
