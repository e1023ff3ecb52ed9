// What the stand-in for trade.dll's windows creates, and where.
#pragma once
#include <windows.h>

#include <cstdint>

// Filled by ProbeCreate once all three controls exist; the handles are valid until ProbeDestroy.
struct SProbeWindows {
    HWND list;
    HWND button;
    HWND bar;
    int captionMode;
    BOOL buttonHasImage;
};

const int kProbeListX = 10, kProbeListY = 10, kProbeListW = 300, kProbeListH = 150;
// The selected row counts from zero, so 1 is the second row.
const int kProbeRows = 9, kProbeSelectedRow = 1;
const int kProbeButtonX = 330, kProbeButtonY = 10, kProbeButtonW = 60, kProbeButtonH = 30;
const int kProbeBarX = 410, kProbeBarY = 10, kProbeBarH = 150;
const uint32_t kProbeCaptionColour = 0xFFFFFF00;

// Only this one is WINAPI; the calling conventions must match the probe's exports.
typedef void(WINAPI* PFN_ProbeSetSkinAttribute)(void* map);
typedef BOOL (*PFN_ProbeOwnRegistryExists)();
typedef BOOL (*PFN_ProbeCreate)(HWND parent, const char* buttonImage, SProbeWindows* out);
typedef void (*PFN_ProbeDestroy)();
