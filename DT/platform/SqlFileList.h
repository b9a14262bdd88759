#pragma once

// The file groups, files and log of a SQL Server database, as the tree library hands them to the option dialogs.

#include <cstddef>

#include "framework/Win32.h"

enum class SqlFileKind : int { FileGroup = 1, File = 2, Log = 3 };

// A file group is followed by its files, which carry its name as their group name.
struct tagSQLFILELIST {
    BOOL selected;
    char groupName[260];
    char fileName[260];  // empty for a file group
    char path[1300];
    char optionText[260];  // first node only: the database's options, then '|' and the undo file; either may be missing
    char typeText[260];
    SqlFileKind kind;
    tagSQLFILELIST* next;
};
static_assert(sizeof(tagSQLFILELIST) == 2352);
static_assert(offsetof(tagSQLFILELIST, fileName) == 264);
static_assert(offsetof(tagSQLFILELIST, path) == 524);
static_assert(offsetof(tagSQLFILELIST, optionText) == 1824);
static_assert(offsetof(tagSQLFILELIST, typeText) == 2084);
static_assert(offsetof(tagSQLFILELIST, kind) == 2344);
