#include "framework/Resources.h"

#include <algorithm>
#include <set>
#include <vector>

#include "framework/Failure.h"

namespace {

// The head is the module of AfxSetResourceHandle.
std::vector<HINSTANCE>& Chain() {
    static std::vector<HINSTANCE> chain{AfxGetInstanceHandle(), AfxGetInstanceHandle()};
    return chain;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance) {
    module.hModule = instance;
    return instance != nullptr;
}

CDynLinkLibrary::CDynLinkLibrary(const AFX_EXTENSION_MODULE& module) : m_module(module.hModule) {
    Chain().push_back(m_module);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    const auto own = std::find(Chain().rbegin(), Chain().rend(), m_module);
    Chain().erase(std::next(own).base());
}

HINSTANCE AfxGetInstanceHandle() {
    return GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return Chain().front();
}

void AfxSetResourceHandle(HINSTANCE module) {
    Chain().front() = module != nullptr ? module : AfxGetInstanceHandle();
}

HINSTANCE AfxFindResourceHandle(const char* name, const char* type) {
    for (HINSTANCE module : Chain()) {
        if (FindResourceA(module, name, type) != nullptr) return module;
    }
    return AfxGetResourceHandle();
}

std::span<const char> LoadResourceData(const char* name, const char* type) {
    HINSTANCE module = AfxFindResourceHandle(name, type);
    HRSRC resource = FindResourceA(module, name, type);
    if (resource == nullptr) return {};
    return {static_cast<const char*>(LockResource(LoadResource(module, resource))), SizeofResource(module, resource)};
}

BOOL CString::LoadString(UINT id) {
    for (HINSTANCE module : Chain()) {
        // With a buffer size of 0 the system hands out the resource itself, which is not terminated.
        const wchar_t* text = nullptr;
        const int length = ::LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
        if (length <= 0) continue;
        *this = CString{std::wstring(text, length).c_str()};
        return TRUE;
    }
    Empty();
    return FALSE;
}

CString LoadText(UINT id) {
    static std::set<UINT> reported;
    CString text;
    if (id != 0 && !text.LoadString(id) && reported.insert(id).second) {
        ReportFailure(FormatString("String %u is missing from the resource library.", id));
    }
    return text;
}

CString FormatInserts(UINT id, std::initializer_list<const char*> inserts) {
    const CString format = LoadText(id);
    CString text;
    int copied = 0;
    for (int at = format.Find('%'); at >= 0; at = format.Find('%', at + 1)) {
        const auto index = static_cast<size_t>(format[at + 1] - '1');
        if (index >= inserts.size()) continue;
        text += format.Mid(copied, at - copied) + inserts.begin()[index];
        copied = at + 2;
    }
    return text + format.Mid(copied);
}
