#pragma once

// NAS servers are backed up and restored through NDMP, and only with devices that can speak to them.

#include <vector>

#include "DT/platform/JobRecord.h"
#include "framework/String.h"

struct NdmpSources {
    std::vector<CString> servers;
    bool mixed = false;  // the job has other sources too
};

NdmpSources NdmpSourcesOfBackup(const tagKSQJDATATRANSFER& header);
NdmpSources NdmpSourcesOfCatalogRestore(const tagKSQJDATATRANSFER& header);
NdmpSources NdmpSourcesOfQueryRestore(const tagKSQJDATATRANSFER& header);

// The string that refuses the job on a server that cannot share drives with NAS servers; 0 when it may run.
UINT NdmpRefusalWithoutSharing(const NdmpSources& sources, bool backup, const CString& group, const CString& device);
