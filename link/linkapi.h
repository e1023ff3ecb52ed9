// Export and import of the quote link library. The static build (tests, the native core) has
// no decoration; on Windows the Link DLL exports and its users import.
#pragma once

#if defined(_WIN32) && !defined(YAV_LINK_STATIC)
#if defined(YAV_LINK_BUILD)
#define LINK_API __declspec(dllexport)
#else
#define LINK_API __declspec(dllimport)
#endif
#else
#define LINK_API
#endif
