#pragma once

// Which files of a SQL Server database are backed up: the list's selected flags, and the text that a job carries.

#include <vector>

#include "DT/platform/SqlFileList.h"
#include "framework/String.h"

std::vector<tagSQLFILELIST*> SqlNodes(tagSQLFILELIST* head);

// The file's name, or the group's on a file-group node.
CString SqlNodeName(const tagSQLFILELIST& node);
bool InSameGroup(const tagSQLFILELIST& first, const tagSQLFILELIST& second);

// "/", then "file>type?path|" for each selected file and "group|" with ":group:file>type?path|" for each of its files
// for each selected group, then "<undo file" if there is one. Clears the flags of the files that a group has listed.
CString BuildSelectionText(tagSQLFILELIST* head);
// The first node that the text would list but cannot, because one of its texts holds a delimiter; else null.
const tagSQLFILELIST* FindUnlistableNode(tagSQLFILELIST* head);

// Selects either the log entry alone or everything else.
void SelectLogOrData(tagSQLFILELIST* head, bool log);
std::vector<BOOL> ReadSelectedFlags(tagSQLFILELIST* head);
void WriteSelectedFlags(tagSQLFILELIST* head, const std::vector<BOOL>& flags);
