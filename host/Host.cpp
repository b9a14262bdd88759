/*
 * Brings up the services that the host's windows rely on, in a fixed order, with the resource
 * library ahead of the window classes and of KSData's own start.
 */
#include "host/Host.h"

#include <stdexcept>

#include "DT/platform/Console.h"
#include "DT/platform/Tools.h"
#include "framework/Failure.h"
#include "framework/Resources.h"
#include "host/controls/NumericEdit.h"

namespace {

// It stays loaded for the life of the process.
void LoadResourceLibrary() {
    const HINSTANCE library = ::LoadLibraryA("ksres2.dll");
    // The exception leaves InitializeHost at once, so none of its later steps run.
    if (!library) throw std::runtime_error("The resource library ksres2.dll is missing or damaged.");
    KSData.SetResourceModule(library);
    AfxSetResourceHandle(library);
}

}  // namespace

void InitializeHost() {
    SetFailureLog(_ksLogMessage);
    LoadResourceLibrary();
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&controls);
    host::RegisterNumericEdit();
    // Without the setting the log stays off.
    host::SetDebugLog(VHToolReadDword(nullptr, "KSMgr", nullptr, "Debug", FALSE) != 0);
    KSData.Initialize();
}
