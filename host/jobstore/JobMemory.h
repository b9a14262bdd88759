#pragma once

// Releases the parts of a job record. Each function clears what it released.

#include <array>
#include <new>

#include "DT/platform/JobRecord.h"

namespace host {

// The header's texts that packaging fills; the rotation's two outlast it.
inline constexpr std::array kPackagedTexts{
    &tagKSQJDATATRANSFER::user,         &tagKSQJDATATRANSFER::logFile,     &tagKSQJDATATRANSFER::description,
    &tagKSQJDATATRANSFER::preCommand,   &tagKSQJDATATRANSFER::postCommand, &tagKSQJDATATRANSFER::unixUser,
    &tagKSQJDATATRANSFER::unixPassword, &tagKSQJDATATRANSFER::mailUser,    &tagKSQJDATATRANSFER::mailHost,
    &tagKSQJDATATRANSFER::printer,      &tagKSQJDATATRANSFER::server,      &tagKSQJDATATRANSFER::domain,
    &tagKSQJDATATRANSFER::password,
};

constexpr bool HasPatterns(PackedFilterType type) {
    return type == PackedFilterType::OldFilePatterns || type == PackedFilterType::FilePatterns ||
           type == PackedFilterType::DirectoryPatterns || type == PackedFilterType::OtherPatterns;
}

// Passes on the result of an allocation, or throws.
template <class Block>
Block* Allocated(Block* block) {
    if (!block) throw std::bad_alloc();
    return block;
}

// Replaces a heap text by a copy of `text`.
void AssignText(char*& field, const char* text);

void FreeSources(tagKSQJDATATRANSFER& job);
void FreeDestination(tagKSQJDATATRANSFER& job);
// The texts above, the sources, the destination and the file filters.
void FreePackaging(tagKSQJDATATRANSFER& job);
// The exceptions and the rotation parts.
void FreeSchedule(tagKSQJDATATRANSFER& job);
void FreeOptions(tagKSQJDATATRANSFER& job);

}  // namespace host
