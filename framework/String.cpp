#include "framework/String.h"

#include <mbstring.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

namespace {

bool IsLeadByte(char byte) {
    static const auto kLeadBytes = [] {
        std::array<bool, 256> lead{};
        for (size_t value = 0; value < lead.size(); ++value) lead[value] = IsDBCSLeadByte(static_cast<BYTE>(value));
        return lead;
    }();
    return kLeadBytes[static_cast<BYTE>(byte)];
}

// The first character at or after `start` whose position `matches` accepts, or -1.
int FindCharacter(std::string_view text, int start, auto matches) {
    for (size_t at = std::max(start, 0); at < text.size(); at += CharacterSize(text, at)) {
        if (matches(at)) return static_cast<int>(at);
    }
    return -1;
}

}  // namespace

size_t CharacterSize(std::string_view text, size_t position) {
    return text[position] < 0 && IsLeadByte(text[position]) && position + 1 < text.size() ? 2 : 1;
}

std::string_view ClipText(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t length = 0;
    while (length + CharacterSize(text, length) <= maxBytes) length += CharacterSize(text, length);
    return text.substr(0, length);
}

std::vector<CString> SplitText(std::string_view text, char separator) {
    std::vector<CString> pieces;
    const auto isSeparator = [&](size_t at) { return text[at] == separator; };
    for (int end = 0; (end = FindCharacter(text, 0, isSeparator)) >= 0; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

bool CopyTextInto(std::span<char> field, std::string_view text) {
    if (field.empty()) return false;
    const std::string_view clipped = ClipText(text, field.size() - 1);
    if (!clipped.empty()) std::memmove(field.data(), clipped.data(), clipped.size());
    std::ranges::fill(field.subspan(clipped.size()), '\0');
    return clipped.size() == text.size();
}

CString::CString(const wchar_t* text) {
    const int length = text != nullptr ? lstrlenW(text) : 0;
    m_text.resize(WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr));
    WideCharToMultiByte(CP_ACP, 0, text, length, m_text.data(), GetLength(), nullptr, nullptr);
}

std::wstring CString::ToWide() const {
    std::wstring wide(m_text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, m_text.data(), GetLength(), wide.data(), GetLength()));
    return wide;
}

char* CString::GetBuffer(int length) {
    if (length > GetLength()) m_text.resize(length);
    return m_text.data();
}

void CString::ReleaseBuffer(int length) {
    m_text.resize(length < 0 ? std::strlen(m_text.c_str()) : std::min(length, GetLength()));
}

int CString::CompareNoCase(const char* other) const {
    return _mbsicmp(reinterpret_cast<const BYTE*>(GetString()), reinterpret_cast<const BYTE*>(other ? other : ""));
}

CString CString::Right(int count) const {
    return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

CString CString::Mid(int first, int count) const {
    return m_text.substr(std::clamp(first, 0, GetLength()), std::max(count, 0));
}

int CString::Find(std::string_view text, int start) const {
    const std::string_view own = m_text;
    return FindCharacter(own, start, [&](size_t at) { return own.substr(at).starts_with(text); });
}

int CString::FindOneOf(std::string_view characters, int start) const {
    return FindCharacter(m_text, start, [&](size_t at) { return characters.find(m_text[at]) != std::string::npos; });
}

int CString::ReverseFind(char character) const {
    int last = -1;
    for (int at = Find(character); at >= 0; at = Find(character, at + 1)) last = at;
    return last;
}

int CString::Replace(std::string_view from, std::string_view to) {
    if (from.empty()) return 0;
    std::string result;
    int count = 0;
    int copied = 0;
    for (int at = Find(from); at >= 0; at = Find(from, copied), ++count) {
        result.append(m_text, copied, at - copied).append(to);
        copied = at + static_cast<int>(from.size());
    }
    if (count > 0) m_text = result.append(m_text, copied);
    return count;
}

int CString::Insert(int index, std::string_view text) {
    m_text.insert(std::clamp(index, 0, GetLength()), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    m_text.erase(std::clamp(index, 0, GetLength()), std::max(count, 0));
    return GetLength();
}

CString& CString::MakeUpper() {
    CharUpperBuffA(m_text.data(), m_text.size());
    return *this;
}

CString& CString::MakeLower() {
    CharLowerBuffA(m_text.data(), m_text.size());
    return *this;
}

CString& CString::TrimLeft(std::string_view characters) {
    m_text.erase(0, m_text.find_first_not_of(characters));
    return *this;
}

CString& CString::TrimRight(std::string_view characters) {
    size_t kept = 0;
    for (size_t at = 0; at < m_text.size(); at += CharacterSize(m_text, at)) {
        if (characters.find(m_text[at]) == std::string::npos) kept = at + CharacterSize(m_text, at);
    }
    m_text.resize(kept);
    return *this;
}

void CString::AnsiToOem() {
    CharToOemBuffA(m_text.data(), m_text.data(), m_text.size());
}

void CString::OemToAnsi() {
    OemToCharBuffA(m_text.data(), m_text.data(), m_text.size());
}

CString CString::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, args), 0), '\0');
    va_end(args);

    va_start(args, format);
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}
