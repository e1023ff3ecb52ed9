// The portable half of the framework in one include: types, texts, collections, files,
// times, geometry and locks. The Windows half's headers build on it.
#pragma once
#include "yavwin.h"
#include "afxbase.h"
#include "afxstr.h"
#include "afxtempl.h"
#include "afxcoll.h"
#include "afxfile.h"
#include "afxtime.h"
#include "afxgeom.h"
#include "afxmt.h"
