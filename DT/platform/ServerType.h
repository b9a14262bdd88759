#pragma once

// The system that a backup server runs. Jobs store the value; NetWare texts are in the OEM code page.
enum class ServerType { Windows = 1, NetWare, Unix };
