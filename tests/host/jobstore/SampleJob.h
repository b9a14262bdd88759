#pragma once

#include <string>

#include "DT/platform/JobStore.h"

// What every secret of the sample job contains.
constexpr char kSecretMarker[] = "Tr0ub4dor";

// A job with every text, array and sub-record, and random bytes wherever there is no pointer or count.
LoadedJob MakeSampleJob(unsigned seed);

// All that a job holds as text, with no addresses in it: equal for equal jobs.
std::string DescribeJob(const tagKSQJDATATRANSFER& job);
