#pragma once

// The console's named alert configurations: one binary registry value for each, protected for the operator's account.
// The data go in and come out scrambled. Failures of the registry are not reported.

#include <span>
#include <vector>

#include "DT/options/alerts/AlertBuffer.h"

// Leaves out the values that are not configurations or cannot be unprotected.
std::vector<AlertConfig> ReadStoredAlertConfigs();

// Writes these configurations and, only when all are written, deletes the other readable ones.
void ReplaceStoredAlertConfigs(std::span<const AlertConfig> configs);

// Names differ by more than their case.
const AlertConfig* FindAlertConfig(std::span<const AlertConfig> configs, const CString& name);
