#pragma once

#include <type_traits>

// A flag word of a stored record. Bits that `Flag` does not name are carried unchanged.
template <class Flag>
struct BitFlags {
    using Word = std::underlying_type_t<Flag>;

    Word bits;

    bool operator==(const BitFlags&) const = default;

    constexpr bool Any() const { return bits != 0; }

    // True when at least one of the flags is set.
    template <class... More>
    constexpr bool Has(Flag flag, More... more) const {
        return (bits & Mask(flag, more...)) != 0;
    }

    template <class... More>
    constexpr void Clear(Flag flag, More... more) {
        bits &= static_cast<Word>(~Mask(flag, more...));
    }

    constexpr void Set(Flag flag, bool on = true) {
        Clear(flag);
        if (on) bits |= Mask(flag);
    }

private:
    template <class... More>
    static constexpr Word Mask(Flag flag, More... more) {
        static_assert((std::is_same_v<More, Flag> && ...));
        return (static_cast<Word>(flag) | ... | static_cast<Word>(more));
    }
};
