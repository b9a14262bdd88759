#pragma once

// The sources that the backup server has to sign in to, with their accounts and addresses: read from the source tree
// and the stores, and written back to them.

#include <vector>

#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/UserDB.h"
#include "framework/Secret.h"

struct SecurityRow {
    CTreeItem* item = nullptr;
    CString name;
    CString user;
    CString password;
    AddressKind addressKind = AddressKind::None;
    CString spxAddress;
    CString ipAddress;
    CString machineKey;  // the name under which the console keeps the machine's address; may be empty

    ~SecurityRow() { WipeSecret(password); }

    // The address of the chosen kind.
    CString Address() const;
    void SetAddress(AddressKind kind, const CString& address);
};

// The ticked items that get a row, in the tree's order.
std::vector<CTreeItem*> ItemsThatNeedAccounts(const CDiskTreeWnd& tree);

SecurityRow ReadSecurityRow(const CDiskTreeWnd& tree, CTreeItem& item, const CUserDB& store, bool withAddress);

// Whether the row should have a user name and has none. Such a row is not written.
bool LacksUser(const SecurityRow& row);

void WriteSecurityRow(const CDiskTreeWnd& tree, const SecurityRow& row, CUserDB& store, bool withAddress);
