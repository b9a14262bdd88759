#pragma once

// Resources of the source order dialog and its tree.

#define IDD_SOURCE_ORDER 3761
#define IDC_ORDER_HINT (-1)  // the template's only control without an id
#define IDC_ORDER_DOWN 112
#define IDC_ORDER_BOTTOM 114
#define IDC_ORDER_HELP 129
#define IDC_ORDER_TREE 3751
#define IDC_ORDER_UP 3782
#define IDC_ORDER_TOP 3783
#define IDC_ORDER_SPIN 3810
#define IDC_ORDER_NUMBER 3811
#define IDC_ORDER_NUMBER_LABEL 3812
#define IDC_ORDER_GROUP_SPIN 3821  // optional: a template may offer it in place of the group list
#define IDC_ORDER_GROUP_LIST 3831
#define IDC_ORDER_NEW_GROUP 3832
#define IDC_ORDER_REMOVE_GROUP 3833
#define IDC_ORDER_GROUP_LABEL 3834

#define IDB_ORDER_ITEMS 13099
#define IDB_ORDER_STATES 13106

// Texts
#define IDS_ORDER_HINT_UNIX 3823
#define IDS_ORDER_GROUP 3830
#define IDS_ORDER_NO_NUMBER 3832
#define IDS_ORDER_UNGROUPED 3834
