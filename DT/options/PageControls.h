#pragma once

// What the option pages do to their controls again and again.

#include <initializer_list>

#include "framework/Dialog.h"

bool IsChecked(const CWnd& page, int id);
bool HasText(const CWnd& page, int id);

// Shows the message with the stop icon and puts the focus on the control that is at fault.
void RefuseValue(const CWnd& page, int id, UINT messageId);

// Limits the edits to the longest command line that a job can carry.
void LimitCommandLines(const CWnd& page, std::initializer_list<int> ids);

// Exchanges a number that the job stores in 16 bits. One that does not fit is refused and leaves the value as it is.
void DDX_Word(CDataExchange* dx, int id, int& value);
void DDX_Word(CDataExchange* dx, int id, UINT& value);

// Exchanges the value of a numeric spin edit.
void DDX_NumericEdit(CDataExchange* dx, int id, int& value);
void SetNumericRange(const CWnd& page, int id, int minimum, int maximum);
