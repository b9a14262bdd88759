// Ids that the device object model shares with the views: commands, property names and image strips.
#pragma once

#define ID_DM_GROUP_CONFIG 42020
#define ID_DM_FORMAT 42021
#define ID_DM_ERASE 42022
#define ID_DM_RETENSION 42023
#define ID_DM_COMPRESSION 42024
#define ID_DM_EJECT 42025
#define ID_DM_IMPORT 42026
#define ID_DM_MOUNT 42027
#define ID_DM_CLEAN 42028
#define ID_DM_INVENTORY 42029
#define ID_DM_REBUILD 42031
#define ID_DM_COPY 42040
#define ID_DM_COMPARE 42041
#define ID_DM_POOL 42042
#define ID_DM_LOAD 42043
#define ID_DM_ONLINE 42044
#define ID_DM_OFFLINE 42045

// A property is asked for by the text of its string.
#define IDS_DMPROP_SEQUENCE_TEXT 9555
#define IDS_DMPROP_ID_TEXT 9556
#define IDS_DMPROP_WRITTEN 9557
#define IDS_DMPROP_TAPE_SETS 9592
#define IDS_DMPROP_DEVICE_NAME 46344
#define IDS_DMPROP_GROUP 46346
#define IDS_DMPROP_MEDIA_NAME 46348
#define IDS_DMPROP_LOCATION 46361
#define IDS_DMPROP_MEDIA_KIND 46373
#define IDS_DMPROP_SEQUENCE 46378
#define IDS_DMPROP_CONNECTION 46395
#define IDS_DMPROP_TAPE_FLAGS 46406
#define IDS_DMPROP_RANDOM_ID 46413
#define IDS_DMPROP_POOL 46434
#define IDS_DMPROP_WRITE_PROTECTED 46453
#define IDS_DMPROP_DEVICE_INDEX 46464
#define IDS_DMPROP_SLOT 46466

// An object's image is an index into the first strip followed by the second. White is transparent.
#define IDB_DM_SMALL 6192
#define IDB_DM_SMALL_BUSY 6193
#define IDB_DM_LARGE 6194
#define IDB_DM_LARGE_BUSY 6196
