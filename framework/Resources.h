#pragma once

// The resource chain: the module set with AfxSetResourceHandle, then the program, then the extension modules.

#include <span>

#include "framework/Api.h"
#include "framework/String.h"

struct AFX_EXTENSION_MODULE {
    HINSTANCE hModule = nullptr;
};

FW_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance);

// Keeps an extension module in the resource chain while it exists.
class FW_API CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(const AFX_EXTENSION_MODULE& module);
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
    ~CDynLinkLibrary();

private:
    HINSTANCE m_module;
};

FW_API HINSTANCE AfxGetInstanceHandle();
FW_API HINSTANCE AfxGetResourceHandle();
FW_API void AfxSetResourceHandle(HINSTANCE module);

// The first module that has the resource; the head of the chain when none has it.
FW_API HINSTANCE AfxFindResourceHandle(const char* name, const char* type);

// The bytes of a resource; none when no module has it.
FW_API std::span<const char> LoadResourceData(const char* name, const char* type);

// A string that must exist: a missing one is reported, once, and reads as empty. Id 0 is the empty text.
FW_API CString LoadText(UINT id);

// printf with a string resource as the format.
template <typename... Args>
CString FormatText(UINT formatId, const Args&... args) {
    return FormatString(LoadText(formatId), args...);
}

// A string resource with "%1", "%2" and so on replaced.
FW_API CString FormatInserts(UINT id, std::initializer_list<const char*> inserts);
inline void AfxFormatString2(CString& result, UINT id, const char* first, const char* second) {
    result = FormatInserts(id, {first, second});
}
inline void AfxFormatString1(CString& result, UINT id, const char* first) {
    AfxFormatString2(result, id, first, "");
}
