#pragma once
// Where an alert's sound goes: sndPlaySoundA in the program, a recorder in tests.
#include <windows.h>

namespace trade {

typedef BOOL (*PFN_AlertPlaySound)(LPCSTR path, UINT flags);
// null restores the system's player.
void SetAlertSoundPlayer(PFN_AlertPlaySound fn);
BOOL PlayAlertSound(LPCSTR path, UINT flags);

}  // namespace trade
