// Without GDI+ there are no hide-arrow images: their draw operations do nothing.
#include "clientcommon.h"

struct CClientCommon::SHideArrows {};

void CClientCommon::LoadHideArrows() {}
void CClientCommon::FreeHideArrows() {}
void CClientCommon::DrawHideArrow(int, yavos::WindowHandle, int, int, int, int, int) {}
