/*
 * Gives the sort arrows' bitmap the resource number that LoadSortArrows uses.
 */
#pragma once

#define IDB_SORT_ARROWS 5540
