/*
 * Translates between packed option words and structures whose fields match dialog controls.
 * Decoding settles conflicting or absent bits on one choice, and encoding writes only known bits,
 * so a round trip may normalise a word. The small helpers treat a choice as an index into a table
 * of bits, which ties the order of each table to the radio buttons.
 */
#include "DT/agents/databases/OptionWords.h"

#include <span>

namespace {

constexpr DWORD kLogDatabase = 0x1;
constexpr DWORD kLogTruncated = 0x2;
constexpr DWORD kLogKept = 0x4;

// Indexed by level, so the order matters although the bits do not ascend.
constexpr DWORD kInformixLevels[] = {0x40, 0x4000000, 0x8000};
constexpr DWORD kInformixCurrentLog = 0x10;
constexpr DWORD kInformixSalvageLogs = 0x20;

constexpr struct {
    DWORD bit;
    BOOL QuillbaseOptionWord::* member;
} kQuillbaseBits[] = {
    {0x10, &QuillbaseOptionWord::purgeJournals}, {0x20, &QuillbaseOptionWord::exclusive},
    {0x40, &QuillbaseOptionWord::journalsOn},    {0x80, &QuillbaseOptionWord::journalsOff},
    {0x100, &QuillbaseOptionWord::deleteOld},
};

constexpr DWORD kTandemPartitions = 0x10;
constexpr DWORD kTandemShared = 0x100;
constexpr DWORD kTandemExclusive = 0x400;
constexpr DWORD kTandemAudited = 0x800;
constexpr DWORD kTandemOpenFiles = 0x400000;

constexpr DWORD kRemoteProducts[] = {0, 0x01, 0x02};
constexpr DWORD kRemoteOffline = 0x04;
constexpr DWORD kRemoteMirrorMethods[] = {0x08, 0x10, 0x20};

bool Has(DWORD word, DWORD bits) {
    return (word & bits) != 0;
}

DWORD BitIf(bool condition, DWORD bit) {
    return condition ? bit : 0;
}

// The first choice, from `first` on, whose bit is set; 0 when there is none.
int ChoiceOf(DWORD word, std::span<const DWORD> bits, size_t first = 0) {
    for (size_t choice = first; choice < bits.size(); ++choice) {
        if (Has(word, bits[choice])) return static_cast<int>(choice);
    }
    return 0;
}

// An index outside the table, such as the -1 of a radio group with nothing selected, contributes
// no bit.
DWORD BitOf(int choice, std::span<const DWORD> bits) {
    return choice >= 0 && choice < std::ssize(bits) ? bits[choice] : 0;
}

}  // namespace

LogOptionWord LogOptionWord::Decode(DWORD word) {
    // Truncation wins when both log bits are set: 0x7 decodes as database, log and truncate, and
    // encodes as 0x3.
    const bool kept = Has(word, kLogKept) && !Has(word, kLogTruncated);
    return {Has(word, kLogDatabase), Has(word, kLogTruncated | kLogKept), kept ? kKeep : kTruncate};
}

DWORD LogOptionWord::Encode() const {
    return BitIf(database, kLogDatabase) | BitIf(log, truncation == kTruncate ? kLogTruncated : kLogKept);
}

InformixOptionWord InformixOptionWord::Decode(DWORD word) {
    // The search starts at level 1 because level 0 is the fallback. A word with 0x40 and 0x8000
    // therefore gives level 2, and a word with no level bit gives level 0, which encodes as 0x40.
    return {ChoiceOf(word, kInformixLevels, 1), Has(word, kInformixCurrentLog), Has(word, kInformixSalvageLogs)};
}

DWORD InformixOptionWord::Encode() const {
    return BitOf(level, kInformixLevels) | BitIf(currentLog, kInformixCurrentLog) |
           BitIf(salvageLogs, kInformixSalvageLogs);
}

QuillbaseOptionWord QuillbaseOptionWord::Decode(DWORD word) {
    QuillbaseOptionWord options;
    // One table drives both directions, so a new option needs a member and a row here and no other
    // change to either loop.
    for (const auto& [bit, member] : kQuillbaseBits) options.*member = Has(word, bit);
    return options;
}

DWORD QuillbaseOptionWord::Encode() const {
    DWORD word = 0;
    for (const auto& [bit, member] : kQuillbaseBits) word |= BitIf(this->*member, bit);
    return word;
}

TandemOptionWord TandemOptionWord::Decode(DWORD word) {
    // Exclusive access wins when both access bits are set and is also the default when neither is.
    // Word 0 thus encodes as 0x400.
    const bool shared = Has(word, kTandemShared) && !Has(word, kTandemExclusive);
    return {Has(word, kTandemAudited), Has(word, kTandemPartitions), shared ? kShared : kExclusive,
            shared && Has(word, kTandemOpenFiles)};
}

DWORD TandemOptionWord::Encode() const {
    const DWORD accessBits = access == kShared ? kTandemShared | BitIf(openFiles, kTandemOpenFiles) : kTandemExclusive;
    return BitIf(audited, kTandemAudited) | BitIf(partitions, kTandemPartitions) | accessBits;
}

RemoteObjectFlags RemoteObjectFlags::Decode(DWORD word) {
    // Entry 0 has no bit and can never match, so a word without a product bit falls back to index
    // 0, no product.
    const int product = ChoiceOf(word, kRemoteProducts);
    if (product == kNoProduct) return {};
    return {product, Has(word, kRemoteOffline), ChoiceOf(word, kRemoteMirrorMethods)};
}

DWORD RemoteObjectFlags::Encode() const {
    if (product == kNoProduct) return 0;
    // For example, 0x15 is product 1, offline, mirror method 1, and encodes to 0x15 again. Product
    // 2 loses its mirror bits: 0x12 becomes 0x02.
    return BitOf(product, kRemoteProducts) | BitIf(offline == 1, kRemoteOffline) |
           BitIf(product == kTimeFinder, BitOf(mirrorMethod, kRemoteMirrorMethods));
}
