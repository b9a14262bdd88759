#pragma once

#define IDD_RECIPIENT 27100

#define IDC_RECIPIENT_CHANNEL 27101
#define IDC_RECIPIENT_ADDRESS 27102

// One string for each channel, in the order in which a configuration's data hold them.
#define IDS_RECIPIENT_FIRST_CHANNEL 27100
#define IDS_RECIPIENT_NO_ADDRESS 27120
