#pragma once

struct DMFilterStruct;

// Says in the console's status bar whether the library display filter hides anything on this server.
void ShowFilterStatus(const char* server, const DMFilterStruct& filter);
