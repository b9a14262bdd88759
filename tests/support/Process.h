#pragma once

#include <string>

#include "framework/Win32.h"

namespace sandbox {

// The current test, run again beside this one in the same sandbox. There Role() is `role`. It ends with this object.
class Process {
public:
    explicit Process(const std::string& role);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Pauses for a moment, so that it can be polled.
    bool IsRunning() const;
    // Waits for its end.
    bool Succeeds() const;
    void Kill() const;

private:
    PROCESS_INFORMATION m_info{};
};

}  // namespace sandbox
