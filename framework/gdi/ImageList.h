#pragma once

#include <utility>

#include "framework/Api.h"
#include "framework/Geometry.h"
#include "framework/Win32.h"
#include "framework/gdi/DC.h"

// Owns a common-controls image list. A list view that is given one needs LVS_SHAREIMAGELISTS.
class FW_API CImageList {
public:
    CImageList() = default;
    CImageList(CImageList&& other) noexcept : m_hImageList(other.Detach()) {}
    CImageList& operator=(CImageList&& other) noexcept {
        Attach(other.Detach());
        return *this;
    }
    ~CImageList() { DeleteImageList(); }

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int width, int height, UINT flags, int initial, int grow) {
        return Attach(ImageList_Create(width, height, flags, initial, grow));
    }
    // From a strip of images in the resource chain, in full colour; pixels of the colour `mask` are transparent.
    BOOL Create(UINT bitmapId, int width, int grow, COLORREF mask);
    // The same, with each image in the middle of a cell of `cell` pixels, at least the image's size: a picture that has
    // no larger version keeps its size where the room around it grows.
    BOOL Create(UINT bitmapId, int width, CSize cell, int grow, COLORREF mask);

    BOOL Attach(HIMAGELIST list) {
        if (list != m_hImageList) DeleteImageList();
        m_hImageList = list;
        return list != nullptr;
    }
    HIMAGELIST Detach() { return std::exchange(m_hImageList, nullptr); }
    BOOL DeleteImageList() { return m_hImageList && ImageList_Destroy(Detach()); }

    // Each returns the index of the first image added, or -1.
    int Add(const CBitmap* images, COLORREF mask) { return ImageList_AddMasked(m_hImageList, *images, mask); }
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    int AddBitmap(UINT bitmapId, COLORREF mask);

    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }

    HIMAGELIST m_hImageList = nullptr;
};
