#pragma once

#define IDS_DMPAGE_SERVER 46432
