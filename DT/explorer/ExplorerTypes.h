#pragma once

#include "framework/Win32.h"

// What an explorer picks. The type fixes its modes and its panels.
enum ExplorerType : int {
    DTEXP_NONE = 0,
    DTEXP_RESTORE_SOURCE = 1,
    DTEXP_MEDIA_DEST = 2,
    DTEXP_PATH_DEST = 3,
    DTEXP_MEDIA_DEST_PLAIN = 4,
    DTEXP_SESSION_SOURCE = 5,
    DTEXP_SCANMERGE_SOURCE = 6,
    DTEXP_RESTORE_DEST = 7,
};

// The views between which a restore source (1 to 5) or a media destination (6, 7) switches.
enum ExplorerMode : int {
    DTMM_NONE = 0,
    DTMM_RESTORE_BY_TREE = 1,
    DTMM_RESTORE_BY_TAPE = 2,
    DTMM_RESTORE_BY_SESSION = 3,
    DTMM_RESTORE_MODE4 = 4,  // Restore from an image backup; needs an option on the server.
    DTMM_RESTORE_BY_QUERY = 5,
    DTMM_MEDIA = 6,
    DTMM_TROT = 7,  // Tape rotation.
};

// The mode counts to create the two types with a mode combo with; every other type takes 1.
inline constexpr int kRestoreSourceModeCount = 5;
inline constexpr int kMediaDestModeCount = 2;

// The tree that a tree pane holds. The three catalog values are also the catalog tree's view numbers.
enum ExplorerTreeType : int {
    DTTREE_NONE = 0,
    DTTREE_DISK = 1,
    DTTREE_GROUP = 2,
    DTTREE_CATALOG_BY_TREE = 3,
    DTTREE_CATALOG_BY_TAPE = 4,
    DTTREE_CATALOG_IMAGE = 5,
};

// Whether the items of a disk or catalog tree can be ticked, or just one is chosen.
enum ExplorerTreeStyle : int {
    DTSTYLE_TICK_MANY = 1,
    DTSTYLE_CHOOSE_ONE = 2,
};

// What the disk tree of an explorer offers.
enum ExplorerTreeFlags : DWORD {
    DTFLAG_LIMIT_VOLUME_SELECTION = 0x01,
    DTFLAG_SHOW_PREFERRED_SHARES = 0x02,
    DTFLAG_ENABLE_DB_AGENTS = 0x04,
    DTFLAG_DISABLE_VARN_AGENTS = 0x08,
    DTFLAG_IMAGE_BACKUP = 0x10,
    DTFLAG_DISABLE_REGISTRY = 0x20,
    DTFLAG_ENABLE_VERY_FULL = 0x40,
    DTFLAG_DESTINATION = 0x80,
};

// The start flag that opens a restore source in DTMM_RESTORE_BY_SESSION.
inline constexpr int kStartBySession = 1;

// The side of a job that an explorer stands for. The job window's first two tabs have the same numbers.
enum ExplorerSide : int {
    DTSIDE_SOURCE = 0,
    DTSIDE_DESTINATION = 1,
};
