#pragma once

// Marks what the console's services and the sibling libraries export to the module.
#ifdef BUILDING_HOST
#define HOST_API __declspec(dllexport)
#else
#define HOST_API
#endif
