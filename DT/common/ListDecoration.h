#pragma once

#include "framework/String.h"
#include "framework/Win32.h"
#include "framework/gdi/ImageList.h"

class CListCtrl;

// What the module's report lists share in their looks.

// The image list for a header that shows the sort direction.
CImageList LoadSortArrows();

// Moves the header's sort arrow from one column to another, or turns it.
void ShowSortArrow(const CListCtrl& list, int previousColumn, int column, bool ascending);

// Answers a control's request for a text, cut to its buffer.
void SupplyText(char* buffer, int size, const CString& text);

// Fills `area` and writes a centred message into it, in place of rows.
void DrawListMessage(CDC& dc, CRect area, const CString& message, COLORREF textColor, COLORREF background);
