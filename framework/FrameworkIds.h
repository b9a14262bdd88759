#pragma once

// The class library's own commands and strings.

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#define ID_APPLY_NOW 12321
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_HELP 57670

#define AFX_IDP_PARSE_INT 61712
#define AFX_IDP_PARSE_REAL 61713
#define AFX_IDP_PARSE_INT_RANGE 61714
#define AFX_IDP_PARSE_STRING_SIZE 61716
#define AFX_IDP_PARSE_UINT 61719
