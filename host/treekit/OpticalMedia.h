#pragma once

#include "framework/String.h"
#include "framework/Win32.h"

class CDMMedia;

namespace host {

// What a slot of an optical library holds now; null when the server's tape engine does not say.
// Tree items only borrow the object, so it lives as long as the process.
CDMMedia* ReadOpticalMedia(const CString& server, WORD libraryId, WORD slot);

}  // namespace host
