#pragma once

// Small operations on the job record that need no window.

#include "DT/platform/JobRecord.h"
#include "DT/platform/MgrWnd.h"
#include "framework/String.h"

constexpr char kAnyGroup[] = "*";

QueueJobType JobTypeOf(MgrWndType manager);

// Whether the window has a destination tab between its source and schedule tabs.
bool HasDestinationTab(DType type);
bool IsBackupKind(DType type);

// Replaces one of the record's heap texts; the second wipes the one it replaces.
void ReplaceJobText(char*& field, const char* text);
void ReplaceJobSecret(char*& field, const char* text);

// A tape node without sub-records names no device group and no medium, not even the any-group.
bool LacksMedium(const tagKSNODE& node);

// A repeating backup cannot insist on one particular medium.
void ClearDestTapeForRepeat(tagKSQJDATATRANSFER& header);

// Whether the operator put any source into a group, or gave any an order number.
bool HasSourceGroupNumbers(const tagKSQJDATATRANSFER& header);
bool HasSourceOrderNumbers(const tagKSQJDATATRANSFER& header);

// "*" without a destination, and empty for one that is no device group.
CString GetDestGroupName(const tagKSQJDATATRANSFER& header);

// Strips the option flags that two kinds of object must not carry from the node's first sub-record.
void MaskObjectOptions(const tagKSNODE& node);

// The file name of a script without its folder and its script extension.
CString ShortScriptName(const CString& path);

// Its own inverse. The key repeats over a longer text, and a character that would become NUL stays as it is.
CString Scramble(const CString& text, const CString& key);
