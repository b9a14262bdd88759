#pragma once

#include <string_view>

#include "framework/Api.h"
#include "framework/Win32.h"

class CObject;

// Describes a class at run time, so that another module can test for it or create it by its name.
class FW_API CRuntimeClass {
public:
    using Factory = CObject* (*)();

    CRuntimeClass(const char* name, CRuntimeClass* base, Factory factory);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;
    ~CRuntimeClass();

    // Searches the classes of all loaded modules.
    static CRuntimeClass* FromName(std::string_view name);

    // The caller owns the object. Null for a class without dynamic creation.
    CObject* CreateObject() const { return m_factory != nullptr ? m_factory() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;

    const char* const m_lpszClassName;
    CRuntimeClass* const m_pBaseClass;

private:
    Factory m_factory;
};

// The root of the classes that can have a runtime class.
class FW_API CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const { return GetRuntimeClass()->IsDerivedFrom(runtimeClass); }
};

#define RUNTIME_CLASS(Class) (Class::GetThisClass())

#define DECLARE_DYNAMIC(Class)            \
public:                                   \
    static CRuntimeClass class##Class;    \
    static CRuntimeClass* GetThisClass(); \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(Class) \
    DECLARE_DYNAMIC(Class)       \
    static CObject* CreateObject();

#define FW_IMPLEMENT_RUNTIME_CLASS(Class, Base, factory) \
    CRuntimeClass Class::class##Class {                  \
        #Class, RUNTIME_CLASS(Base), factory             \
    };                                                   \
    CRuntimeClass* Class::GetThisClass() {               \
        return &class##Class;                            \
    }                                                    \
    CRuntimeClass* Class::GetRuntimeClass() const {      \
        return &class##Class;                            \
    }

#define IMPLEMENT_DYNAMIC(Class, Base) FW_IMPLEMENT_RUNTIME_CLASS(Class, Base, nullptr)

#define IMPLEMENT_DYNCREATE(Class, Base) \
    CObject* Class::CreateObject() {     \
        return new Class;                \
    }                                    \
    FW_IMPLEMENT_RUNTIME_CLASS(Class, Base, &Class::CreateObject)
