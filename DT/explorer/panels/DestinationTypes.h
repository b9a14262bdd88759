#pragma once

#include <vector>

#include "DT/platform/ItemType.h"
#include "DT/platform/MgrWnd.h"
#include "DT/platform/ServerInfo.h"
#include "framework/String.h"

class CDiskTreeWnd;

// Which kinds of destination the two path panels offer, and which of them a tree item is.

struct DestinationChoice {
    UINT textId;
    DestinationType type;
};

std::vector<DestinationChoice> PathDestinationChoices(MgrWndType window);
std::vector<DestinationChoice> RestoreDestinationChoices(LanguageId language);

DestinationType PathDestinationOf(ItemType item);

// Some items are told apart by where the tree's current item stands; without a tree those have no type.
DestinationType RestoreDestinationOf(ItemType item, const CDiskTreeWnd* tree);

// The machine that a path names, in upper case: "\\name\..." or "name\...". Empty for a local path.
CString MachineOfPath(const CString& path);
