#pragma once

// The last steps before a rotation is queued. Each talks to the operator itself; false ends the submit.

#include "DT/platform/JobRecord.h"
#include "framework/String.h"

struct RotationData;

// Needs a backup on some day, and asks when none of them is a full one. Copies the rotation's options into the job.
bool AcceptRotationDays(const RotationData& rotation, tagKSQJDATATRANSFER& header);

// Creates or updates the rotation's media pool. A new job is asked before it shares a pool that exists.
bool PrepareRotationPool(const tagKSQJDATATRANSFER& header, const CString& server, ServerType serverType, bool editing);
