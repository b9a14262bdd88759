#pragma once

#include "DT/platform/MgrWnd.h"
#include "framework/String.h"

class CDiskTreeWnd;

// What is ticked in a disk tree, as the job summary lists it: an indented line for each machine, volume or agent.
CString SourceListText(const CDiskTreeWnd& tree, MgrWndType manager);
