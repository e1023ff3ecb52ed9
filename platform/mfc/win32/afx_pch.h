// What nearly every source of the Windows build includes, compiled once per target (the
// Windows build precompiles it where YAV_WIN_PCH is on): the framework's window half and the
// standard containers. Nothing here may depend on a macro a source sets before its includes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "afxwin.h"
#include "afxcmn.h"
