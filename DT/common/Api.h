#pragma once

// Marks what other modules create, derive from or call.
#ifdef BUILDING_DT
#define DT_API __declspec(dllexport)
#else
#define DT_API
#endif
