// Ids of Graphoro's own resources: its three dialogs, the property menu and their controls.
#pragma once

#define IDD_SELECT_CHAR 138
#define IDD_INPUT_TEXT 139
#define IDR_GRAPHIC_MENU 140
#define IDD_LINE_PROPERTY 141

#define IDC_CHAR_GRID 1003
#define IDC_TEXT_EDIT 1004
#define IDC_LINE_COLOUR 1005
#define IDC_LINE_STYLE 1006
#define IDC_LINE_WIDTH 1007
#define IDC_FONT_BUTTON 1008
#define IDC_CHOOSE_COLOUR 1009
#define IDC_SAVE_DEFAULT 3000

#define ID_GRAPHIC_SETTINGS 24611

// Sent by the symbol grid to its parent: wParam column, lParam row (-1, -1 for no cell).
#define WM_CHAR_SELECTED 3025
