#pragma once

// Both functions replace the job's sources: a sub-record for each session that is needed, the oldest first.

#include "DT/platform/JobRecord.h"

class CDBTreeWnd;
class CRSQueryDlg;

namespace host {

// A node for each machine.
void PackageRestore(CDBTreeWnd& tree, tagKSQJDATATRANSFER& job);
// One node for all.
void PackageRestore(const CRSQueryDlg& query, tagKSQJDATATRANSFER& job);

}  // namespace host
