#pragma once

// Strings and commands that more than one area uses. The texts are in resources/common/Shared.rc.

#define ID_POPUP_ANIMATION 110
#define ID_VIEW_ANIMATION 42030

#define IDS_JOB_TYPE_BACKUP 1151
#define IDS_JOB_TYPE_RESTORE 1152
#define IDS_INVALID_DATE 61252
#define IDS_COPY_METHOD 3533
#define IDS_PASSWORDS_DIFFER 3598
#define IDS_ANY_GROUP 3803
#define IDS_FILTER_CAPTION 4234
#define IDS_DM_ANY_NAME 6046
#define IDS_POPUP_ANIMATION 12507
