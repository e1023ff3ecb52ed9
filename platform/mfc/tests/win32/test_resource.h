// Resource ids of the framework's GUI tests.
#pragma once
// Gives the tests shared numbers for dialogs, controls, menus, commands and strings; a changed id
// has to match the resources they load.
#define IDD_ORDER 100
#define IDD_CHILD_PAGE 101
#define IDC_CODE 1001
#define IDC_PRICE 1002
#define IDC_QUANTITY 1003
#define IDC_SIDE 1004
#define IDC_CLOSE_TODAY 1005
#define IDC_NOTE 1006
#define IDC_BUY 1007
#define IDC_SELL 1008
#define IDC_PAGE_LIST 1010
#define IDR_FRAME 200
#define ID_CMD_VIEW 32771
#define ID_CMD_DOC 32772
#define ID_CMD_APP 32773
#define ID_CMD_NOBODY 32774
#define IDS_GREETING 300
