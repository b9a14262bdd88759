#pragma once

// What an operator can have the simulated hardware do.

#include <string_view>

#include "host/tapeserver/Hardware.h"

namespace host::tape {

enum class Operation {
    Format,  // The text is the new name.
    Erase,
    Pool,  // The text is the pool.
    Copy,
    Compare,
    Exercise,  // Retension, cleaning and a RAID rebuild only keep the drive busy for a while.
    Compression,
    Eject,
    Load,
    Import,  // Exports the tape of a slot that has one.
    Inventory,
    Mount,  // Dismounts a mounted tape.
    Online,
    Offline,
    AddGroup,  // The text is its name.
};

// Why an operation was not carried out, in words for the operator; empty when it was.
using Refusal = std::string_view;

Refusal Perform(Hardware& hardware, Operation operation, Place place, const std::string& text);

// Exchanges what two places hold, as an operator's hand would.
void SwapTapes(Hardware& hardware, Place first, Place second);

}  // namespace host::tape
