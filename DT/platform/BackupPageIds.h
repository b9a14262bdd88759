#pragma once

// The templates of the backup library's pages, and those of their controls that the module touches.

#define IDD_BK_TAPE_ROTATION 4101
#define IDD_BK_ROTATION 4102
#define IDD_BK_EXCEPTIONS 4105

#define IDC_BK_ROTATION_DATE 3114
#define IDC_BK_ROTATION_USE_CUSTOM 4089
#define IDC_BK_ROTATION_USE_ROTATION 4090
#define IDC_BK_ROTATION_TIME 4153

#define IDC_BK_EXCEPTION_ADD 4131
#define IDC_BK_EXCEPTION_EDIT 4132
#define IDC_BK_EXCEPTION_DELETE 4133
