#pragma once

#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Wnd.h"

#include <cstring>
#include <string>
#include <type_traits>

class CImageList;

// What the wrappers of the system's controls share: a SendMessage that takes and returns the real types.
class FW_API CControl : public CWnd {
protected:
    template <typename Result = int, typename W = WPARAM, typename L = LPARAM>
    Result Send(UINT message, W wParam = {}, L lParam = {}) const {
        const LRESULT result = SendMessage(message, ToParam<WPARAM>(wParam), ToParam<LPARAM>(lParam));
        if constexpr (std::is_pointer_v<Result>) {
            return reinterpret_cast<Result>(result);
        } else {
            return static_cast<Result>(result);
        }
    }

    // For list and combo boxes, which give an item's length by one message and its text by another.
    CString ReadItemText(UINT lengthMessage, UINT textMessage, int index) const;

    // For the common controls, which hand a text back in the caller's buffer and never tell its length.
    // `read` fills a buffer of the given size and returns where the text is.
    template <typename Read>
    static CString ReadGrowingText(Read read) {
        constexpr size_t kFirstSize = 256;
        for (std::string buffer(kFirstSize, '\0');; buffer.assign(buffer.size() * 2, '\0')) {
            const char* text = read(buffer.data(), static_cast<int>(buffer.size()));
            if (text == nullptr || text == LPSTR_TEXTCALLBACKA) return {};
            // A cut text may end one byte early, before a double-byte character.
            if (text != buffer.data() || std::strlen(text) + 2 < buffer.size()) return text;
        }
    }

    static HIMAGELIST HandleOf(const CImageList* images);

private:
    template <typename Param, typename Value>
    static Param ToParam(Value value) {
        if constexpr (std::is_pointer_v<Value>) {
            return reinterpret_cast<Param>(value);
        } else {
            return static_cast<Param>(value);
        }
    }
};
