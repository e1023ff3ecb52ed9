// Messages between the main client, its pages, Trade's panels and the main frame (those the
// core, the toolkit and the spot chart do not declare already).
#pragma once
#include "framelogic.h"     // WM_REFRESH_MAIN, WM_SHOW_DRAWTOOL, WM_LOCK_SCREEN, WM_STATUS_TEXT
#include "skinattribute.h"  // WM_SKIN_CHANGED

// The spot chart's own header declares this one too; the page and the chart share no unit.
const unsigned WM_SPOT_SYMBOL_TEXT = 4545;

const unsigned WM_PANE_RESIZED = 4524;
const unsigned WM_HOST_MESSAGE_BOX = 4529;
const unsigned WM_RESET_DRAWTOOL = 4532;
const unsigned WM_TOGGLE_PANE = 4533;
const unsigned WM_SPOT_PAGE_IGNORED = 4535;
const unsigned WM_HOST_COMMAND = 4539;
const unsigned WM_SPOT_PAGE = 4546;
const unsigned WM_STATUS_REFRESH = 1581;
const unsigned WM_DELIVERY_DECLARE = 1248;
const unsigned WM_REQUEST_WAREHOUSES = 1249;
const unsigned WM_REFRESH_FUND_FLOW = 1251;
