#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "framework/Win32.h"

namespace host {

// A failure of the job store: a system error code, and a sentence that names the file and the fault.
class StoreError : public std::runtime_error {
public:
    StoreError(DWORD code, const std::string& text) : std::runtime_error(text), m_code(code) {}
    DWORD Code() const { return m_code; }

private:
    DWORD m_code;
};

std::string SystemErrorText(DWORD code);

// Keeps the text for KSCoreErrorText and gives the code.
int RememberError(const StoreError& error);
void ThrowIfFaulted(const char* call);

// Runs the body of an exported call and turns what it throws into the call's result.
template <class Body>
int StoreCall(const char* call, const Body& body) {
    try {
        ThrowIfFaulted(call);
        body();
        return 0;
    } catch (const StoreError& error) {
        return RememberError(error);
    } catch (const std::bad_alloc&) {
        return RememberError({ERROR_NOT_ENOUGH_MEMORY, SystemErrorText(ERROR_NOT_ENOUGH_MEMORY)});
    } catch (const std::exception& error) {
        return RememberError({ERROR_GEN_FAILURE, error.what()});
    }
}

}  // namespace host
