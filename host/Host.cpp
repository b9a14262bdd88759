#include "host/Host.h"

#include "DT/platform/Console.h"
#include "DT/platform/Tools.h"
#include "host/controls/NumericEdit.h"

void InitializeHost() {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&controls);
    host::RegisterNumericEdit();
    host::SetDebugLog(VHToolReadDword(nullptr, "KSMgr", nullptr, "Debug", FALSE) != 0);
    KSData.Initialize();
}
