#pragma once

// Compares two job files byte by byte, both their open and their protected part, and names each byte that differs by
// its offset in its part and by its field. A difference is allowed only when a table of fields that must change names
// the field for the road that made the second file:
//
//     constexpr ExpectedChange kChanges[] = {{"startTime", kQueueReplace, "the replaced job is submitted again"}};
//     for (const std::string& fault : JobFileDifferences(first, second, kQueueReplace, kChanges))
//         ADD_FAILURE() << fault;

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DT/platform/JobRecord.h"

namespace jobs {

// One field of a job file: its bytes as the file holds them, with the pointers zeroed.
struct FileField {
    bool secret = false;  // in the protected part
    size_t offset = 0;    // in its part
    std::string name;     // "nodes[1].subRecords[0].order", "options+92", "description"
    std::string bytes;
};

// The fields of the job in the order in which its file holds them.
std::vector<FileField> LayOut(const tagKSQJDATATRANSFER& job);

// Both parts of the file; the protected one unsealed.
struct FileParts {
    std::string open;
    std::string secret;
};
// Throws when the file is not a job file of this account.
FileParts ReadFileParts(const std::filesystem::path& file);

// The roads by which a job is made again from another; a road may be a bit set of several.
enum Road : unsigned {
    kQueueReplace = 1 << 0,  // reopened from the queue and replaced unchanged
    kScript = 1 << 1,        // saved as a script, opened and submitted
    kTemplateFile = 1 << 2,  // the template file beside the job that it was saved from
    kFromTemplate = 1 << 3,  // a new job made from the template and submitted
    kAllRoads = (1 << 4) - 1,
    // What was true of the first job, ORed into the road.
    kRanNow = 1 << 8,  // it was submitted to run now
};
std::string RoadName(unsigned road);

// A field that may differ after the roads named, and why; only when all that `when` names was true of the first job.
// A name that ends in '*' stands for all that start so.
struct ExpectedChange {
    std::string_view field;
    unsigned roads;
    std::string_view reason;
    unsigned when = 0;
};

// The fields that a road changes by design, each with its reason; any other difference is a fault of the road.
inline constexpr ExpectedChange kFieldsThatMustChange[] = {
    {"nodes*", kTemplateFile, "a template holds no sources"},
    {"nodeCount", kTemplateFile, "a template holds no sources"},
    {"server", kTemplateFile, "a template fits any server, so it names none"},
    {"domain", kTemplateFile, "a template fits any server, so it names no domain"},
    {"executeTime", kQueueReplace | kScript | kFromTemplate, "a job that runs now is due when it is submitted",
     kRanNow},
    {"startTime", kQueueReplace | kScript | kFromTemplate,
     "a job that ran now is opened again to run at the time when its window opened", kRanNow},
    {"executeTime", kTemplateFile, "a template of a job that runs now holds no time", kRanNow},
    {"hold", kTemplateFile, "a template never holds a job"},
    {"hold", kQueueReplace, "a job opened from the queue starts released, and its submit dialog shows it so"},
};

// Each difference of `after` from `before` that the table does not allow, as a sentence that names the offset and the
// field; also each field that one file has and the other lacks, and a layout that does not match its file.
std::vector<std::string> JobFileDifferences(const std::filesystem::path& before, const std::filesystem::path& after,
                                            unsigned road, std::span<const ExpectedChange> changes);

// The file of a queued job.
std::filesystem::path QueuedJobFile(const char* server, DWORD number);

}  // namespace jobs
