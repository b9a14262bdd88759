#include "framework/Object.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CRuntimeClass*>& AllClasses() {
    static std::vector<CRuntimeClass*> classes;
    return classes;
}

}  // namespace

CRuntimeClass::CRuntimeClass(const char* name, CRuntimeClass* base, Factory factory)
    : m_lpszClassName(name), m_pBaseClass(base), m_factory(factory) {
    AllClasses().push_back(this);
}

CRuntimeClass::~CRuntimeClass() {
    std::erase(AllClasses(), this);
}

CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    const auto found = std::ranges::find(AllClasses(), name, &CRuntimeClass::m_lpszClassName);
    return found != AllClasses().end() ? *found : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    return this == base || (m_pBaseClass != nullptr && m_pBaseClass->IsDerivedFrom(base));
}

CRuntimeClass* CObject::GetThisClass() {
    static CRuntimeClass root{"CObject", nullptr, nullptr};
    return &root;
}
