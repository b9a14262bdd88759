#pragma once

#include "framework/String.h"

// Narrows the SQL agent sessions of a restore job; an empty name matches all.
struct tag_SQLAGENTFLTER {
    CString machineName;
    CString instanceName;
    CString databaseName;
};
