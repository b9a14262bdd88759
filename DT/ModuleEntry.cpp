#include "framework/Resources.h"

// Registers the module with the class library, and does nothing else: this runs under the loader lock.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;

    static AFX_EXTENSION_MODULE module;
    if (!AfxInitExtensionModule(module, instance)) return FALSE;
    static const CDynLinkLibrary link{module};
    return TRUE;
}
