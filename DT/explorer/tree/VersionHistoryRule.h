#pragma once

class CTreeItem;

// Which of the two commands of a restore by tree apply to an item of the catalog tree.

bool HasVersionHistory(const CTreeItem& item);

// The catalog cannot search the volumes of the Exchange document-level agent.
bool IsSearchable(const CTreeItem& item);
