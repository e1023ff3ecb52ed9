// Symbol visibility of Voltrane's exported classes. The build of Voltrane.dll defines
// VOLTRANE_BUILD_DLL, every module linking it by import gets VOLTRANE_USE_DLL from CMake,
// and the static library used by the native tests gets neither.
#pragma once

#if defined(VOLTRANE_BUILD_DLL)
#define VOLTRANE_API __declspec(dllexport)
#elif defined(VOLTRANE_USE_DLL)
#define VOLTRANE_API __declspec(dllimport)
#else
#define VOLTRANE_API
#endif
