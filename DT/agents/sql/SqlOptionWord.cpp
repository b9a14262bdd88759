/*
 * Converts the option word to and from its fields and splits the option text at its first '|'.
 * Decode and Encode walk the same table, so a flag added there works in both directions. The text
 * functions treat what precedes the separator as the option list and what follows it as the undo
 * file.
 */
#include "DT/agents/sql/SqlOptionWord.h"

namespace {

constexpr DWORD kEncodedMark = 0x80;
constexpr char kUndoSeparator = '|';

struct FlagRow {
    DWORD bit;
    BOOL SqlOptionWord::* member;
};

constexpr FlagRow kFlags[] = {
    {0x400, &SqlOptionWord::continueOnFailure}, {0x800, &SqlOptionWord::skipIndexes},
    {0x1000, &SqlOptionWord::checkBefore},      {0x2000, &SqlOptionWord::checkAfter},
    {0x10000, &SqlOptionWord::physicalOnly},    {0x100000, &SqlOptionWord::truncatesOnCheckpoint},
};

CString OptionList(const CString& optionText) {
    const int separator = optionText.Find(kUndoSeparator);
    return separator < 0 ? optionText : optionText.Left(separator);
}

}  // namespace

SqlOptionWord SqlOptionWord::Decode(DWORD word) {
    SqlOptionWord options;
    for (const auto& [bit, member] : kFlags) {
        options.*member = (word & bit) != 0;
        word &= ~bit;
    }
    // With the known flags removed, the method is what remains besides the mark. 0x1083 sets
    // checkBefore and leaves 0x83, which becomes 3, Files. Unknown bits stay in the value, so
    // callers must expect methods outside the enumeration.
    options.method = static_cast<SqlMethod>(word & ~kEncodedMark);
    return options;
}

DWORD SqlOptionWord::Encode() const {
    DWORD word = static_cast<DWORD>(method) | kEncodedMark;
    for (const auto& [bit, member] : kFlags) word |= this->*member ? bit : 0;
    return word;
}

bool TruncatesLogOnCheckpoint(const CString& optionText) {
    // The undo file is cut off first, so a file name containing the phrase cannot match.
    CString options = OptionList(optionText);
    options.MakeLower();
    return options.Find("trunc. log on chkpt.") >= 0;
}

bool FindUndoFile(const CString& optionText, CString& undoFile) {
    const int separator = optionText.Find(kUndoSeparator);
    // Without a separator undoFile keeps its earlier value.
    if (separator >= 0) undoFile = optionText.Mid(separator + 1);
    return separator >= 0;
}

CString WithUndoFile(const CString& optionText, const CString& undoFile) {
    // "a|x" with the undo file "y" becomes "a|y".
    return optionText.IsEmpty() ? undoFile : OptionList(optionText) + kUndoSeparator + undoFile;
}
