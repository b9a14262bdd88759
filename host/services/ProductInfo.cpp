#include "DT/platform/ProductInfo.h"

#include "host/Host.h"
#include "host/site/Faults.h"

namespace {

std::optional<host::HelpRequest> g_lastHelpRequest;

}  // namespace

std::optional<host::HelpRequest> host::LastHelpRequest() {
    return g_lastHelpRequest;
}

BOOL VarnProdShowHelp(HWND window, const char* helpFile, UINT command, DWORD_PTR data) {
    g_lastHelpRequest = {window, helpFile ? helpFile : "", command, data};
    return TRUE;
}

// The stand-in supports every agent that the site's discovery reports.
BOOL VarnProdIsAgentSupported(DWORD /*kind*/, DWORD /*subtype*/) {
    return !host::faults::Hit(__func__);
}
