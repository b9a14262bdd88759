#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "framework/String.h"
#include "framework/Win32.h"

// Event texts and configuration names hold at most this many bytes.
constexpr int kMaxAlertText = 32;

// The id of an event that is a list of message codes; the fixed events have the ids below it, from 1.
constexpr WORD kAlertEventByCodes = 6;

// One job event that raises an alert.
struct AlertEvent {
    WORD id = kAlertEventByCodes;
    CString text;
    CString configName;  // empty for none
    bool attachLog = false;

    bool operator==(const AlertEvent&) const = default;
};

// Who is notified of an alert, and how, in the alert UI library's format.
using AlertConfigBlob = std::vector<BYTE>;

// A named alert configuration.
struct AlertConfig {
    CString name;
    AlertConfigBlob data;

    bool operator==(const AlertConfig&) const = default;
};

struct AlertContents {
    std::vector<AlertEvent> events;
    std::vector<AlertConfig> configs;
};

// The flat form that a job carries. Configuration data are copied as they are given.
std::vector<char> BuildAlertBuffer(const AlertContents& contents);

// Nothing when an offset, count, size or name points outside the buffer or its field.
std::optional<AlertContents> ParseAlertBuffer(std::span<const char> buffer);
