#pragma once

// The rules of a custom schedule that need no window.

#include <vector>

#include "DT/platform/CalendarPages.h"
#include "DT/platform/JobRecord.h"
#include "framework/String.h"

enum class RepeatRule : int { Once, Interval, DaysOfWeek, WeeksOfMonth, DayOfMonth, Custom };
enum class IntervalUnit : int { Minutes, Hours, Days, Weeks, Months };

// The values of a job's backup method.
enum BackupMethod : int { kNoBackupMethod = -1, kFullBackup, kFullKeepArchive, kDifferential, kIncremental };

constexpr UINT kScheduleHelpTopic = 622;

RepeatRule RuleOfMethod(RepeatMethod method);
RepeatMethod MethodOfRule(RepeatRule rule);

// The rules that a server can follow, in the order of the list.
std::vector<RepeatRule> RulesOffered(ServerType type);

// Longer intervals would run past the last date that a job can hold.
WORD LongestInterval(IntervalUnit unit);

DayCode DayCodeOfMethod(int backupMethod);

// Date, kind and time, separated by tabs.
CString ExceptionRow(const ScheduleException& exception, DateOrder order);
