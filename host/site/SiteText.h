#pragma once

// JSON is UTF-8, the interfaces carry ANSI texts.

#include <string>
#include <string_view>

#include "framework/String.h"

namespace host {

inline std::wstring Widen(std::string_view text, UINT codePage) {
    std::wstring wide(::MultiByteToWideChar(codePage, 0, text.data(), text.size(), nullptr, 0), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), text.size(), wide.data(), wide.size());
    return wide;
}

inline std::string Narrow(std::wstring_view wide, UINT codePage) {
    std::string text(::WideCharToMultiByte(codePage, 0, wide.data(), wide.size(), nullptr, 0, nullptr, nullptr), '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), wide.size(), text.data(), text.size(), nullptr, nullptr);
    return text;
}

inline CString FromUtf8(std::string_view text) {
    return Narrow(Widen(text, CP_UTF8), CP_ACP);
}

inline std::string ToUtf8(const char* text) {
    return Narrow(Widen(text, CP_ACP), CP_UTF8);
}

// A key under which names that differ only in case are the same.
inline std::string NameKey(const char* name) {
    std::string key = name;
    ::CharUpperBuffA(key.data(), key.size());
    return key;
}

// Matches whole names when it has * or ?, and otherwise the names that contain it. Case is ignored.
class NamePattern {
public:
    explicit NamePattern(const CString& text);
    bool Matches(const CString& name) const;

private:
    std::wstring m_pattern;
};

// Seconds since 1970 of a local time written "2026-11-30 22:00"; 0 for an empty text. Throws SiteError.
DWORD ReadSiteTime(const std::string& text);

}  // namespace host
