#pragma once

#include <compare>
#include <concepts>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Api.h"
#include "framework/Win32.h"

class CString;

template <typename T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

// Any kind of text as a view; a null pointer is the empty text.
template <TextLike T>
std::string_view ViewOf(const T& text) {
    if constexpr (std::is_pointer_v<T>) {
        if (text == nullptr) return {};
    }
    return text;
}

// Text in the ANSI code page. Searching, trimming and changing case never mistake the second byte of a double-byte
// character for a character. Positions count bytes, and are clamped to the text.
class FW_API CString {
public:
    CString() = default;
    CString(const char* text) : m_text(ViewOf(text)) {}
    CString(const char* text, int length) : m_text(text, length > 0 ? length : 0) {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}
    explicit CString(char character, int count = 1) : m_text(count > 0 ? count : 0, character) {}
    explicit CString(const wchar_t* text);

    operator const char*() const { return m_text.c_str(); }
    operator std::string_view() const { return m_text; }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }
    std::wstring ToWide() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text[index]; }
    char operator[](std::integral auto index) const { return m_text[index]; }
    void SetAt(int index, char character) { m_text[index] = character; }

    // Room for `length` bytes and a terminator. ReleaseBuffer takes the new length, by default up to the terminator.
    char* GetBuffer(int length = 0);
    void ReleaseBuffer(int length = -1);

    CString& operator+=(char character) { return m_text += character, *this; }
    CString& operator+=(const TextLike auto& text) { return m_text += ViewOf(text), *this; }

    int Compare(const char* other) const { return std::strcmp(GetString(), other); }
    int CompareNoCase(const char* other) const;

    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const;
    CString Mid(int first) const { return Mid(first, GetLength()); }
    CString Mid(int first, int count) const;

    // These return -1 when there is no match.
    int Find(char character, int start = 0) const { return FindOneOf({&character, 1}, start); }
    int Find(std::string_view text, int start = 0) const;
    int FindOneOf(std::string_view characters, int start = 0) const;
    int ReverseFind(char character) const;

    // These return the number of matches.
    int Replace(char from, char to) { return Replace({&from, 1}, {&to, 1}); }
    int Replace(std::string_view from, std::string_view to);
    int Remove(char character) { return Replace({&character, 1}, {}); }

    // These return the new length.
    int Insert(int index, std::string_view text);
    int Insert(int index, char character) { return Insert(index, {&character, 1}); }
    int Delete(int index, int count = 1);

    CString& MakeUpper();
    CString& MakeLower();
    CString& TrimLeft(std::string_view characters = kWhiteSpace);
    CString& TrimRight(std::string_view characters = kWhiteSpace);
    CString& TrimLeft(char character) { return TrimLeft({&character, 1}); }
    CString& TrimRight(char character) { return TrimRight({&character, 1}); }
    CString& Trim(std::string_view characters = kWhiteSpace) { return TrimRight(characters).TrimLeft(characters); }
    void AnsiToOem();
    void OemToAnsi();

    // Looks along the resource chain. FALSE, leaving the text empty, when no module has the string.
    BOOL LoadString(UINT id);

    // printf, whose "%s" also takes string objects.
    template <typename... Args>
    void Format(const char* format, const Args&... args) {
        *this = Print(format, AsPrintArgument(args)...);
    }

    friend bool operator==(const CString& left, const TextLike auto& right) { return left.m_text == ViewOf(right); }
    friend std::strong_ordering operator<=>(const CString& left, const TextLike auto& right) {
        return std::string_view{left.m_text} <=> ViewOf(right);
    }

private:
    friend FW_API void WipeSecret(CString& text);

    static constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

    static CString Print(const char* format, ...);

    template <typename T>
    static auto AsPrintArgument(const T& value) {
        if constexpr (std::same_as<T, CString>) {
            return value.GetString();
        } else if constexpr (std::same_as<T, std::string>) {
            return value.c_str();
        } else {
            static_assert(std::is_scalar_v<std::decay_t<T>>, "printf cannot take this type");
            return value;
        }
    }

    std::string m_text;
};

template <typename Right>
    requires TextLike<Right> || std::same_as<Right, char>
CString operator+(std::same_as<CString> auto left, const Right& right) {
    left += right;
    return left;
}

template <typename Left>
    requires(TextLike<Left> && !std::same_as<Left, CString>) || std::same_as<Left, char>
CString operator+(const Left& left, const std::same_as<CString> auto& right) {
    CString result{left};
    result += right;
    return result;
}

template <>
struct std::hash<CString> {
    size_t operator()(const CString& text) const noexcept { return std::hash<std::string>{}(text.Str()); }
};

template <typename... Args>
CString FormatString(const char* format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    return text;
}

// The number of bytes, 1 or 2, of the character that starts at `position`.
FW_API size_t CharacterSize(std::string_view text, size_t position);

// The longest start of `text` that has at most `maxBytes` bytes and does not split a character.
FW_API std::string_view ClipText(std::string_view text, size_t maxBytes);

// The pieces between the separators, empty ones included.
FW_API std::vector<CString> SplitText(std::string_view text, char separator);

// Fills a fixed field: whole characters only, and zeros to its end. Returns whether all of the text fitted.
FW_API bool CopyTextInto(std::span<char> field, std::string_view text);
bool CopyText(std::span<char> field, const TextLike auto& text) {
    return CopyTextInto(field, ViewOf(text));
}

// The text of a fixed field, which need not be terminated.
inline CString FieldText(std::span<const char> field) {
    return {field.data(), static_cast<int>(strnlen(field.data(), field.size()))};
}
