#pragma once

// The sources of a restore job that was picked in the catalog: a sub-record for each session that is needed, the oldest
// first. Packaging replaces the sources that the job had.

#include <span>
#include <vector>

#include "DT/platform/JobRecord.h"

class CDBTreeWnd;
class CRSQueryDlg;

namespace host {

class Catalog;

// A node for each machine.
void PackageRestore(CDBTreeWnd& tree, tagKSQJDATATRANSFER& job);
// One node for all.
void PackageRestore(const CRSQueryDlg& query, tagKSQJDATATRANSFER& job);

struct WantedObject {
    DWORD id;  // 0 = the catalog no longer has it
    const SelectedItem* item;
};
std::vector<WantedObject> UnpackRestore(const Catalog& catalog, std::span<const tagKSNODE> nodes);

}  // namespace host
