#pragma once

#include <vector>

#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/JobRecord.h"

// Where one record goes: a plan lists the records in their new order.
struct RecordPlace {
    int index;  // in the array as it is now
    int order;
    WORD group;
};

struct NodePlace : RecordPlace {
    std::vector<RecordPlace> subRecords;  // empty leaves them as they are
};

// The order number that the record at `index` starts with. A Unix server runs sources without a number last.
int InitialOrder(int storedOrder, int index, ServerType server);

// Rearranges and renumbers the job's nodes and sub-records, and the tree's entries for them alike. A list that does
// not name each record once is ignored, so no source is ever lost or doubled.
void ApplySourcePlan(const std::vector<NodePlace>& plan, tagKSQJDATATRANSFER& header, PackagedSources& entries);
