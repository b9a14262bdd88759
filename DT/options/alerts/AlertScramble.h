#pragma once

// Configuration data leave the alert page with their address fields obscured. The server undoes that with the same
// table, so it keeps a casual reader out and no more.

#include <array>
#include <span>

#include "DT/platform/AlertTree.h"

using AlertScrambleTable = std::array<BYTE, kAlertFieldSize>;

// The text of the setting KSMgr\AlertScrambleTable, or of its default, repeated to the length of a field.
AlertScrambleTable LoadAlertScrambleTable();

// Whether the data are empty or hold every field that their header counts.
bool IsWellFormedAlertConfig(std::span<const BYTE> data);

bool HasAlertRecipients(std::span<const BYTE> data);

// Scrambles plain data and restores scrambled data. False, with the data untouched, when they are not well formed.
bool ScrambleAlertConfig(std::span<BYTE> data, const AlertScrambleTable& table);
