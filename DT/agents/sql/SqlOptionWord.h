#pragma once

#include "framework/String.h"
#include "framework/Win32.h"

enum class SqlMethod : DWORD {
    Entire = 0,
    Differential = 1,
    Log = 2,
    Files = 3,
    LogNoTruncate = 4,
    LogNoRecovery = 5,
    LogStandby = 6,
    FilesDifferential = 7,
};

constexpr bool IsLogMethod(SqlMethod method) {
    return method == SqlMethod::Log || (method >= SqlMethod::LogNoTruncate && method <= SqlMethod::LogStandby);
}

constexpr bool IsFilesMethod(SqlMethod method) {
    return method == SqlMethod::Files || method == SqlMethod::FilesDifferential;
}

// The option word of a SQL Server database, which travels with the job to the agent.
struct SqlOptionWord {
    static SqlOptionWord Decode(DWORD word);
    DWORD Encode() const;

    SqlMethod method = SqlMethod::Entire;
    BOOL checkBefore = FALSE;
    BOOL checkAfter = FALSE;
    BOOL continueOnFailure = FALSE;
    BOOL skipIndexes = FALSE;
    BOOL physicalOnly = FALSE;
    BOOL truncatesOnCheckpoint = FALSE;
};

// Whether the option list, the part of the text before any '|', says that the database keeps no log to back up.
bool TruncatesLogOnCheckpoint(const CString& optionText);
// What follows the first '|' of the option text. False when there is none.
bool FindUndoFile(const CString& optionText, CString& undoFile);
// The option text with `undoFile` in place of the one it had; the undo file alone when the text is empty.
CString WithUndoFile(const CString& optionText, const CString& undoFile);
