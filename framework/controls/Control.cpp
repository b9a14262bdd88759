/*
 * Holds the shared helpers that read an item's text in two steps and unwrap an optional image
 * list.
 */
#include "framework/controls/Control.h"

#include "framework/gdi/ImageList.h"

CString CControl::ReadItemText(UINT lengthMessage, UINT textMessage, int index) const {
    const int length = Send(lengthMessage, index);
    // An invalid index gives -1, which ends here like an empty text.
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    Send(textMessage, index, text.data());
    return text.c_str();
}

HIMAGELIST CControl::HandleOf(const CImageList* images) {
    return images != nullptr ? images->GetSafeHandle() : nullptr;
}
