#pragma once

namespace host {

// Registers the window class of the numeric spin edit for the whole process.
void RegisterNumericEdit();

}  // namespace host
