#pragma once

// The commands of a job window's toolbar and of the console's menus for it.

#define ID_JOB_RUN 42050
#define ID_JOB_OPTIONS 42051  // the deriving window handles it
#define ID_JOB_FILTER 42053
#define ID_JOB_VIEW_SOURCE 42072
#define ID_JOB_VIEW_DESTINATION 42073
#define ID_JOB_SYSTEM_ACCOUNT 42111
#define ID_JOB_SOURCE_ORDER 42151  // the deriving window handles it
#define ID_JOB_VIEW_SCHEDULE 42152
#define ID_JOB_CYCLE_VIEWS 42207
#define ID_JOB_VIEW_PROPERTIES 42216
#define ID_JOB_VIEW_BOTH 42217
#define ID_JOB_VIEW_LIST 42218
#define ID_JOB_CLOSE 57602
#define ID_JOB_SAVE 57603
#define ID_JOB_SAVE_AS 57604

// Further commands of the device manager's menus, which a job window swallows.
#define ID_JOB_DEVICE_COMMAND_1 6173
#define ID_JOB_DEVICE_COMMAND_2 6176
#define ID_JOB_DEVICE_COMMAND_3 6180
#define ID_JOB_DEVICE_COMMAND_4 6192
#define ID_JOB_DEVICE_COMMAND_5 42032
