// The toolkit's foundation in one include: locks, time, the thread base with its log, the
// byte buffer, the package checksum and the shared helpers.
#pragma once

#include "hmrwlock.h"
#include "mytoolkit_buffer.h"
#include "mytoolkit_checksum.h"
#include "mytoolkit_lock.h"
#include "mytoolkit_thread.h"
#include "mytoolkit_time.h"
#include "mytoolkit_util.h"
