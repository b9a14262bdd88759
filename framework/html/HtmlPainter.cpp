/*
 * Measures text and images for the layout and paints the shapes that come out of it, all through
 * GDI. Both tasks share two caches: FontFor creates a font at its first use, and ImageFor loads a
 * picture from the resources. Measuring happens on a private device context, m_measure, whose
 * selected font m_measuring records; painting goes to the caller's context. Cache entries are
 * handed out by reference, which works because std::map leaves them in place when others are
 * added.
 */
#include "framework/html/HtmlPainter.h"

#include <olectl.h>
#include <shlwapi.h>

#include "framework/Resources.h"

namespace {

struct Releaser {
    // unique_ptr calls this only for a non-null pointer, so a failed load needs no check here.
    void operator()(IUnknown* object) const { object->Release(); }
};

std::unique_ptr<IPicture, Releaser> LoadPicture(const CString& source) {
    const int slash = source.Find('/');
    if (slash <= 0) return nullptr;
    // The part before the slash is the resource type, the part after it the name; "TYPE/NAME"
    // looks up NAME among the resources of TYPE.
    const auto bytes = LoadResourceData(source.Mid(slash + 1), source.Left(slash));
    if (bytes.empty()) return nullptr;

    const std::unique_ptr<IStream, Releaser> stream{
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size())};
    void* picture = nullptr;
    // On failure `picture` stays null and the caller gets an empty pointer.
    if (stream) ::OleLoadPicture(stream.get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture, &picture);
    return std::unique_ptr<IPicture, Releaser>{static_cast<IPicture*>(picture)};
}

}  // namespace

HtmlPainter::HtmlPainter() {
    m_measure.CreateCompatibleDC(nullptr);
}

// Members go in reverse order of declaration, so m_measure goes before m_fonts, and no font is
// deleted while that context still has it selected.
HtmlPainter::~HtmlPainter() = default;

const HtmlPainter::Font& HtmlPainter::FontFor(const HtmlFont& description) {
    const auto [entry, isNew] = m_fonts.try_emplace(description);
    Font& font = entry->second;
    if (isNew) {
        // A negative height asks GDI for the height of the characters without internal leading; a
        // positive one would mean the whole cell.
        const LOGFONT face{.lfHeight = -description.size,
                           .lfWeight = description.bold ? FW_BOLD : FW_NORMAL,
                           .lfUnderline = description.underlined,
                           .lfCharSet = DEFAULT_CHARSET,
                           .lfFaceName = "MS Shell Dlg 2"};
        font.font.CreateFontIndirect(&face);
        // The selection is undone at the end of the block, so m_measuring still names the font
        // that m_measure holds.
        const ScopedSelection selection{m_measure, &font.font};
        TEXTMETRIC metrics{};
        m_measure.GetTextMetrics(&metrics);
        font.lineHeight = metrics.tmHeight;
    }
    return font;
}

const HtmlPainter::Image& HtmlPainter::ImageFor(std::wstring_view source) {
    if (const auto known = m_images.find(source); known != m_images.end()) return known->second;

    const std::wstring name{source};
    // The entry is made before loading, so a source that fails is remembered as an empty image of
    // size zero and not loaded again at each call.
    Image& image = m_images[name];
    const auto picture = LoadPicture(CString{name.c_str()});
    OLE_HANDLE handle = 0;
    BITMAP bitmap{};
    if (picture && SUCCEEDED(picture->get_Handle(&handle)) &&
        ::GetObject(reinterpret_cast<HBITMAP>(handle), sizeof bitmap, &bitmap) != 0) {
        // The picture owns its bitmap and takes it along when released at the end of this
        // function, so the cache keeps a copy.
        image.bitmap.Attach(::CopyImage(reinterpret_cast<HBITMAP>(handle), IMAGE_BITMAP, 0, 0, 0));
        image.pictureSize = CSize(bitmap.bmWidth, bitmap.bmHeight);
        image.size = ScaleForDpi(image.pictureSize, m_dpi);
    }
    return image;
}

void HtmlPainter::SetDpi(int dpi) {
    if (std::exchange(m_dpi, UsableDpi(dpi)) != m_dpi) m_images.clear();
}

void HtmlPainter::MeasureWith(const HtmlFont& font) {
    const Font* wanted = &FontFor(font);
    // Comparing addresses is enough, since equal descriptions share one map entry. Runs of calls
    // with the same font skip the selection.
    if (std::exchange(m_measuring, wanted) != wanted) m_measure.SelectObject(&wanted->font);
}

int HtmlPainter::TextWidth(std::wstring_view text, const HtmlFont& font) {
    MeasureWith(font);
    CSize size;
    ::GetTextExtentPoint32W(m_measure, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

size_t HtmlPainter::FittingLength(std::wstring_view text, const HtmlFont& font, int width) {
    if (width <= 0) return 0;
    MeasureWith(font);
    int length = 0;
    CSize size;
    ::GetTextExtentExPointW(m_measure, text.data(), static_cast<int>(text.size()), width, &length, nullptr, &size);
    // Zero when not even the first character fits; a caller has to cope with no progress.
    return length;
}

// The layout gives an image the size that its style asks for, or its picture's at the display's density, and the
// picture fills that box once, enlarged where the box is larger.
void HtmlPainter::PaintImage(CDC& dc, const HtmlShape& shape) {
    const Image& image = ImageFor(shape.content);
    if (image.bitmap.GetSafeHandle() == nullptr) return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    const ScopedSelection selection{source, image.bitmap};
    const int mode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, shape.rect.left, shape.rect.top, shape.rect.Width(), shape.rect.Height(), source, 0, 0,
                 image.pictureSize.cx, image.pictureSize.cy, SRCCOPY);
    ::SetStretchBltMode(dc, mode);
}

void HtmlPainter::Paint(CDC& dc, const HtmlLayout& layout, const CRect& area) {
    dc.FillSolidRect(area, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    // Puts the caller's font back on leaving, so that no cached font stays selected in a context
    // that may outlive it.
    const ScopedSelection restoreFont{dc, ::GetStockObject(SYSTEM_FONT)};
    const HtmlFont* selected = nullptr;
    for (const HtmlShape& shape : layout.shapes) {
        // Only the vertical extent is tested. Edges are half open: a shape ending at 100 is
        // skipped for an area starting at 100.
        if (shape.rect.bottom <= area.top || shape.rect.top >= area.bottom) continue;
        if (shape.kind == HtmlShape::Kind::Fill) {
            dc.FillSolidRect(shape.rect, shape.color);
        } else if (shape.kind == HtmlShape::Kind::Text) {
            // Neighbouring shapes often share a font, so it is selected only on a change.
            // `selected` points into the layout, which does not change during the loop.
            if (selected == nullptr || *selected != shape.font) dc.SelectObject(&FontFor(shape.font).font);
            selected = &shape.font;
            dc.SetTextColor(shape.color);
            ::TextOutW(dc, shape.rect.left, shape.rect.top, shape.content.data(),
                       static_cast<int>(shape.content.size()));
        } else {
            PaintImage(dc, shape);
        }
    }
}
