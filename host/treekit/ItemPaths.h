#pragma once

// The paths of the disk tree's items. An agent machine is labelled "NAME ( ADDRESS )"; paths carry the bare name.

#include "DT/platform/TreeItem.h"

namespace host {

enum class Spelling { Plain, Shown };

// Joins with one backslash, also when the last character of `folder` merely ends in that byte.
CString JoinPath(const CString& folder, const CString& name);

constexpr char kAddressByName[] = "0.0.0.0";  // the machine's name is resolved when the job runs

inline bool IsIpxAddress(const CString& address) {
    return address.Find('-') >= 0;
}

CString AgentLabel(const CString& name, const CString& address);
CString NameInLabel(const CString& label);
CString AddressInLabel(const CString& label);

// The name of a machine item without backslashes, share or address.
CString MachineName(const CTreeItem& machine);
// "C:\a\b" on a local drive, "\\MACHINE\a\b" elsewhere; empty above the machines and for My Computer itself.
CString FullPath(const CTreeItem& item, Spelling spelling = Spelling::Plain);
// "\a\b": what follows the machine's name.
CString PathOnMachine(const CTreeItem& item, Spelling spelling);

}  // namespace host
