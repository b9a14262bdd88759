#pragma once

// A writer and a reader with the same operations, so that one description of a record serves both directions.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/Secret.h"
#include "framework/String.h"
#include "host/jobstore/JobMemory.h"

namespace host {

// What a reader throws: the end of a sentence that starts with the file's name.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr DWORD kAbsent = MAXDWORD;  // the length of a null text or block

// What it has written may hold passwords, so no buffer that it lets go of keeps them.
class Writer {
public:
    static constexpr bool kReading = false;

    Writer() { m_bytes.reserve(4096); }  // most jobs fit, and need no second buffer
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { WipeSecret(m_bytes); }

    std::string Take() { return std::move(m_bytes); }

    template <class Plain>
    void Value(const Plain& value) {
        Append(&value, sizeof value);
    }

    // A record with all its bytes, but zeros in place of the pointers named.
    template <class Fields, class... Targets>
    void Record(const Fields& record, Targets* const&... pointers) {
        const size_t start = m_bytes.size();
        Value(record);
        (std::memset(&m_bytes[start + OffsetIn(record, pointers)], 0, sizeof(void*)), ...);
    }

    bool Flag(bool flag) {
        Value(flag);
        return flag;
    }

    DWORD Count(size_t count, size_t /*leastElementSize*/) {
        Value(static_cast<DWORD>(count));
        return count;
    }

    template <class Target>
    DWORD Block(const Target* block, size_t size) {
        Value(block ? static_cast<DWORD>(size) : kAbsent);
        if (block) Append(block, size);
        return size;
    }

    void Text(const char* text) { Block(text, text ? std::strlen(text) : 0); }

private:
    template <class Fields, class Member>
    static size_t OffsetIn(const Fields& record, const Member& member) {
        return reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&record);
    }

    void Append(const void* data, size_t size) {
        if (m_bytes.size() + size > m_bytes.capacity()) {
            std::string larger;
            larger.reserve(std::max(2 * m_bytes.capacity(), m_bytes.size() + size));
            larger.append(m_bytes);
            WipeSecret(m_bytes);
            m_bytes = std::move(larger);
        }
        m_bytes.append(static_cast<const char*>(data), size);
    }

    std::string m_bytes;
};

// Trusts nothing that it reads. When it throws, all that it has filled so far can be freed as usual.
class Reader {
public:
    static constexpr bool kReading = true;

    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    bool AtEnd() const { return m_rest.empty(); }

    template <class Plain>
    void Value(Plain& value) {
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    }

    void Value(bool& value) { value = Flag(); }

    template <class Fields, class... Targets>
    void Record(Fields& record, Targets*&... pointers) {
        Value(record);
        ((pointers = nullptr), ...);
    }

    bool Flag(bool = false) { return Take(1).front() != 0; }

    // Refuses a count of more elements than the rest of the data could hold.
    DWORD Count(size_t, size_t leastElementSize) {
        const DWORD count = Number();
        if (count > m_rest.size() / leastElementSize) Refuse();
        return count;
    }

    // Reads into a new heap block and gives its size.
    template <class Target>
    DWORD Block(Target*& block, size_t = 0) {
        const DWORD size = Number();
        if (size == kAbsent) return 0;
        const std::string_view bytes = Take(size);
        // A block of texts gets its last NUL; any other keeps its exact size, which the heap is asked for later.
        const size_t allocated = std::is_same_v<Target, char> ? size + 1 : size;
        block = static_cast<Target*>(Allocated(std::calloc(allocated, 1)));
        std::memcpy(block, bytes.data(), size);
        return size;
    }

    void Text(char*& text) { Block(text); }
    void Text(CString& text) { text = Take(Number()); }

    [[noreturn]] static void Refuse() { throw FormatError("is damaged"); }

private:
    DWORD Number() {
        DWORD number = 0;
        Value(number);
        return number;
    }

    std::string_view Take(size_t size) {
        if (size > m_rest.size()) Refuse();
        const std::string_view taken = m_rest.substr(0, size);
        m_rest.remove_prefix(size);
        return taken;
    }

    std::string_view m_rest;
};

}  // namespace host
