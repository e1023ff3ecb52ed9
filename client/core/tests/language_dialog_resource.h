// Ids of the language dialog test's resources. The template and label ids are the ones the
// language table knows for the password change form; the edit ids are the test's own.
#pragma once
#define IDD_CHANGE_PASSWORD 152
#define IDR_CHART_MENU 201
#define IDC_OLD_LABEL 1011
#define IDC_NEW_LABEL 1012
#define IDC_CONFIRM_LABEL 1013
#define IDC_TYPE_LABEL 1014
#define IDC_CHANGE 1096
#define IDC_OLD 1111
#define IDC_NEW 1112
#define IDC_CONFIRM 1113
#define IDC_TYPE 1114
#define ID_REFRESH 24581
#define ID_HISTORY 30209
#define ID_DAY 26385
#define ID_HIDE_WHEN_EMPTY 26448
#define ID_KEEP_WHEN_SET 26627
#define ID_LINE 26881
