// Every word that the operator may read in the resource library, in a string, a dialog or a menu, is one of the words
// in Words.txt beside this file: a letter lost or slipped in a text shows here. A new word of a new text goes into the
// list, spelled as it should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/DialogTemplates.h"
#include "tests/support/Sandbox.h"

namespace {

// The texts of the library, each with where it is.
using Texts = std::vector<std::pair<std::string, std::string>>;

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const WCHAR letter : text) narrow += letter < 0x80 ? static_cast<char>(letter) : '?';
    return narrow;
}

void AddStrings(HMODULE library, Texts& texts) {
    const auto add = [](HMODULE module, LPCSTR /*type*/, LPSTR name, LONG_PTR found) CALLBACK {
        const HRSRC resource = ::FindResource(module, name, RT_STRING);
        const auto* at = static_cast<const WCHAR*>(::LockResource(::LoadResource(module, resource)));
        const UINT first = (static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)) - 1) * 16;
        for (UINT id = first; id < first + 16; at += 1 + *at, ++id) {
            if (*at)
                reinterpret_cast<Texts*>(found)->emplace_back(Narrow({at + 1, *at}), "string " + std::to_string(id));
        }
        return TRUE;
    };
    ::EnumResourceNames(library, RT_STRING, add, reinterpret_cast<LONG_PTR>(&texts));
}

void AddDialogs(HMODULE library, Texts& texts) {
    for (const templates::Dialog& dialog : templates::DialogsOf(library)) {
        const std::string place = "template " + std::to_string(dialog.id);
        texts.emplace_back(Narrow(dialog.caption), place);
        for (const templates::Item& item : dialog.items) {
            texts.emplace_back(Narrow(item.title), place + ", control " + std::to_string(static_cast<int>(item.id)));
        }
    }
}

void AddMenu(HMENU menu, const std::string& place, Texts& texts) {
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        WCHAR text[256] = L"";
        ::GetMenuStringW(menu, position, text, std::size(text), MF_BYPOSITION);
        const std::wstring_view command = text;
        texts.emplace_back(Narrow(command.substr(0, command.find(L'\t'))), place);  // without its keys
        if (const HMENU submenu = ::GetSubMenu(menu, position)) AddMenu(submenu, place, texts);
    }
}

void AddMenus(HMODULE library, Texts& texts) {
    const auto add = [](HMODULE module, LPCSTR /*type*/, LPSTR name, LONG_PTR found) CALLBACK {
        const HMENU menu = ::LoadMenu(module, name);
        AddMenu(menu, "menu " + std::to_string(reinterpret_cast<UINT_PTR>(name)), *reinterpret_cast<Texts*>(found));
        ::DestroyMenu(menu);
        return TRUE;
    };
    ::EnumResourceNames(library, RT_MENU, add, reinterpret_cast<LONG_PTR>(&texts));
}

bool IsLetter(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

// Whether the word that has reached `at` goes on there: with a letter, or with an apostrophe before one.
bool GoesOn(const std::string& text, size_t at) {
    return at < text.size() &&
           (IsLetter(text[at]) || (text[at] == '\'' && at + 1 < text.size() && IsLetter(text[at + 1])));
}

// The words of a text, in lower case, the marks of its mnemonics taken out. A word that follows a percent sign, a
// backslash, an underscore or a digit is part of a format, a path or a name, and no word.
std::vector<std::string> WordsOf(std::string text) {
    std::erase(text, '&');
    std::vector<std::string> words;
    size_t end = 0;
    for (size_t start = 0; start < text.size(); start = end) {
        end = start + 1;
        if (!IsLetter(text[start])) continue;
        while (GoesOn(text, end)) ++end;
        const auto before = static_cast<unsigned char>(start > 0 ? text[start - 1] : ' ');
        if (before == '%' || before == '\\' || before == '_' || std::isdigit(before)) continue;
        std::string word = text.substr(start, end - start);
        std::ranges::transform(word, word.begin(), [](unsigned char letter) { return std::tolower(letter); });
        words.push_back(std::move(word));
    }
    return words;
}

std::set<std::string> ListedWords() {
    std::ifstream list(sandbox::SourceFolder() / "tests" / "DT" / "common" / "Words.txt");
    EXPECT_TRUE(list.is_open());
    std::set<std::string> words;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') words.insert(line);
    }
    return words;
}

TEST(Texts, EveryWordIsListed) {
    EXPECT_EQ(WordsOf("&Back up %s files\\of _a 2nd chec&k in 32 GB, the job's 'own'"),
              (std::vector<std::string>{"back", "up", "files", "check", "in", "gb", "the", "job's", "own"}));

    const HMODULE library = ::GetModuleHandle("ksres2.dll");
    ASSERT_NE(library, nullptr);
    Texts texts;
    AddStrings(library, texts);
    AddDialogs(library, texts);
    AddMenus(library, texts);
    EXPECT_GT(texts.size(), 1000U);

    const std::set<std::string> listed = ListedWords();
    std::map<std::string, std::string> unknown;
    for (const auto& [text, place] : texts) {
        for (const std::string& word : WordsOf(text)) {
            if (!listed.contains(word)) unknown.try_emplace(word, place + ": \"" + text + "\"");
        }
    }
    for (const auto& [word, where] : unknown) {
        ADD_FAILURE() << "\"" << word << "\" is not in Words.txt; it is in " << where;
    }
}

}  // namespace
