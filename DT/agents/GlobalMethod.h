#pragma once

// In place of a database's own backup method: use the method of the job.
inline constexpr int kUseGlobalMethod = 0x10000000;
