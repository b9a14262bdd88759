/*
 * Turns the dialog resources of a module into plain structures that a test can inspect. DialogsOf
 * enumerates the dialogs and hands the bytes of each to Read, which walks them from front to back
 * through a Reader. The Reader knows its position but not which field lies there, so Read must
 * take or skip the fields in the exact order of the template; one wrong step shifts all that
 * follows.
 */
#include "tests/support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <cstring>

namespace templates {
namespace {

class Reader {
public:
    explicit Reader(const BYTE* bytes) : m_start(bytes), m_at(bytes) {}

    template <class T>
    T Take() {
        T value;
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    std::wstring TakeString() {
        std::wstring text;
        for (WCHAR letter = Take<WCHAR>(); letter != 0; letter = Take<WCHAR>()) text += letter;
        return text;
    }
    std::wstring TakeNameOrOrdinal() {
        // The word 0xFFFF announces an ordinal in the next word; anything else is the first letter
        // of a string, or its end.
        if (std::memcmp(m_at, "\xFF\xFF", 2) != 0) return TakeString();
        Skip(2);
        return std::to_wstring(Take<WORD>());
    }
    void Skip(size_t bytes) { m_at += bytes; }
    // Counts from the start of the template: at offset 26 it moves on by 2 to 28, and at 28 it
    // stays.
    void AlignToDword() { m_at += (4 - (m_at - m_start) % 4) % 4; }

private:
    const BYTE* m_start;
    const BYTE* m_at;
};

Dialog Read(UINT id, const BYTE* bytes) {
    Reader reader{bytes};
    Dialog dialog{.id = id};
    reader.Skip(2);
    EXPECT_EQ(reader.Take<WORD>(), 0xFFFF) << "template " << id << " is not an extended one";
    reader.Skip(8);
    dialog.style = reader.Take<DWORD>();
    const WORD count = reader.Take<WORD>();
    reader.Skip(8);
    reader.TakeNameOrOrdinal();
    reader.TakeNameOrOrdinal();
    dialog.caption = reader.TakeString();
    if ((dialog.style & DS_SETFONT) != 0) {
        reader.Skip(6);
        reader.TakeString();
    }
    for (WORD index = 0; index < count; ++index) {
        reader.AlignToDword();
        Item& item = dialog.items.emplace_back();
        reader.Skip(8);
        item.style = reader.Take<DWORD>();
        reader.Skip(8);
        item.id = reader.Take<DWORD>();
        item.className = reader.TakeNameOrOrdinal();
        item.title = reader.TakeNameOrOrdinal();
        // The creation data of an item is preceded by its length in bytes, which tells how far to
        // step.
        reader.Skip(reader.Take<WORD>());
    }
    return dialog;
}

}  // namespace

std::vector<Dialog> DialogsOf(HMODULE module) {
    std::vector<Dialog> dialogs;
    const auto add = [](HMODULE library, LPCSTR /*type*/, LPSTR name, LONG_PTR found) CALLBACK {
        // A template named by a string has no number and is passed over; TRUE keeps the
        // enumeration going.
        if (!IS_INTRESOURCE(name)) return TRUE;
        const HRSRC resource = ::FindResource(library, name, RT_DIALOG);
        const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(library, resource)));
        const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
        reinterpret_cast<std::vector<Dialog>*>(found)->push_back(Read(id, bytes));
        return TRUE;
    };
    ::EnumResourceNames(module, RT_DIALOG, add, reinterpret_cast<LONG_PTR>(&dialogs));
    return dialogs;
}

}  // namespace templates
