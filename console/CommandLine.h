#pragma once

#include <optional>
#include <string>
#include <vector>

// What the console is asked to do at its start.
struct CommandLine {
    std::string siteFile;
    std::string jobFile;

    // Nothing when the arguments make no sense.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments);
};
