#include "console/CommandLine.h"

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--site") {
            if (++argument == arguments.end()) return std::nullopt;
            result.siteFile = *argument;
        } else if (argument->starts_with('-') || !result.jobFile.empty()) {
            return std::nullopt;
        } else {
            result.jobFile = *argument;
        }
    }
    return result;
}
