#pragma once

// Marks what the class library exports. Its users import through the linker, so they need no attribute.
#ifdef BUILDING_FRAMEWORK
#define FW_API __declspec(dllexport)
#else
#define FW_API
#endif
