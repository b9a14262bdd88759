#pragma once

#include "DT/platform/ServerType.h"
#include "framework/String.h"

// The sentence that explains a filter variable. In a grooming list the file pattern also matches directories,
// and the directory pattern has no hint.
CString FilterHint(int variable, ServerType server, bool grooming);
