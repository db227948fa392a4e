/*
 * Makes icons with their pictures and draws them. An icon comes either loaded at once or bare,
 * with its pictures handed over later; a version counter rises when a picture it shows is
 * replaced, and a serial tells icons apart. The painter uses GDI for pictures and the highlight
 * but GDI+ for text on the same DC, so text is flushed before GDI draws again. GDI+ must be
 * started before a painter is made and stay up until it is destroyed, since the painter owns GDI+
 * objects.
 */
#include "home/icon_item_win.h"

#include <gdiplus.h>

#include "framework/gdi_win.h"
#include "home/app_context.h"
#include "home/colours.h"
#include "home/icon_rules.h"
#include "home/lifted_icon.h"

namespace lumora {

namespace {

constexpr int ICON_PICTURE_SIZE = 60;

// The first icon gets 1, so 0 belongs to none.
uint64_t NextSerial()
{
    static uint64_t serial = 0;  // the GUI thread is the only one that makes icons
    return ++serial;
}

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

IconItem::IconItem(const std::wstring& imagePath, const std::wstring& caption, const std::wstring& exePath,
                   const std::wstring& params, int readOnly)
    : m_strImagePath(imagePath),
      m_strCaption(caption),
      m_strExePath(exePath),
      m_strParams(params),
      m_bReadOnly(readOnly),
      m_nSerial(NextSerial())
{
}

std::unique_ptr<IconItem> IconItem::Create(const std::wstring& imagePath, const std::wstring& caption,
                                           const std::wstring& exePath, const std::wstring& params, int readOnly)
{
    // make_unique cannot reach the private constructor.
    std::unique_ptr<IconItem> icon(new IconItem(imagePath, caption, exePath, params, readOnly));
    // The selected picture first: a missing normal picture fails even then.
    const std::wstring selected = SelectedImagePath(imagePath);
    // A selected picture that exists but does not load is dropped, so HasSelImage stays false and
    // the normal one is drawn in its place.
    if (FileExists(selected) && !icon->m_imgSel.Load(selected.c_str()))
        icon->m_imgSel.Release();
    ++icon->m_nPictureVersion;
    if (!icon->m_img.Load(imagePath.c_str()))
        return nullptr;
    return icon;
}

std::unique_ptr<IconItem> IconItem::CreateWithoutPictures(const std::wstring& imagePath, const std::wstring& caption,
                                                          const std::wstring& exePath, const std::wstring& params,
                                                          int readOnly)
{
    return std::unique_ptr<IconItem>(new IconItem(imagePath, caption, exePath, params, readOnly));
}

void IconItem::AdoptImage(CPicture&& image)
{
    ++m_nPictureVersion;
    m_img = std::move(image);
}

void IconItem::AdoptSelectedImage(CPicture&& selected)
{
    // Unselected, the icon looks the same: nothing to draw again.
    if (m_bSelected)
        ++m_nPictureVersion;
    m_imgSel = std::move(selected);
}

void IconItem::LaunchIcon(IShellLauncher& shell) const
{
    shell.Open(m_strExePath, m_strParams, L"open", SW_SHOWNORMAL, nullptr);
}

CIconPainter::CIconPainter()
    : m_pFont(std::make_unique<Gdiplus::Font>(L"Arial", 9, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint)),
      m_pBrush(std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(255, 255, 255, 255))),
      m_pFormat(std::make_unique<Gdiplus::StringFormat>())
{
    m_pFormat->SetAlignment(Gdiplus::StringAlignmentCenter);
}

CIconPainter::~CIconPainter() = default;

bool MakeLiftedIcon(const IconItem& icon, CPicture& out)
{
    // The picture as the icon layers show it: stretched to its square on the key colour.
    CPicture face;
    if (!face.Create(ICON_PICTURE_SIZE, ICON_PICTURE_SIZE, KEY_COLOUR))
        return false;
    {
        // The scope ends the DC before the pixels are read through Span below.
        const CMemoryDC dc(face.Bitmap());
        icon.GetImage().Draw(dc, RECT{0, 0, ICON_PICTURE_SIZE, ICON_PICTURE_SIZE},
                             RECT{0, 0, icon.GetImage().Width(), icon.GetImage().Height()});
    }
    PixelBuffer lifted = MakeLiftedPicture(face.Span(), false, KEY_PIXEL, ICON_PICTURE_SIZE + LIFTED_GROWTH);
    // `out` is first touched here, so a failure to make the face leaves it as it was.
    if (!out.Create(lifted.Width(), lifted.Height(), RGB(0, 0, 0)))
        return false;
    CopyPixels(out.Span(), {0, 0}, lifted.Span(), lifted.Span().Bounds());
    return true;
}

// Stretches a picture of any size to the fixed square; only the left and top of `image` count.
// With `image` at (500, 80) and `origin` (480, 0) it fills (20, 80) to (80, 140).
void CIconPainter::DrawPicture(const CPicture& picture, const Rect& image, HDC dc, Point origin) const
{
    const int x = image.left - origin.x;
    const int y = image.top - origin.y;
    picture.Draw(dc, RECT{x, y, x + ICON_PICTURE_SIZE, y + ICON_PICTURE_SIZE},
                 RECT{0, 0, picture.Width(), picture.Height()});
}

void CIconPainter::DrawCaptionLine(const std::wstring& text, const Rect& line, Gdiplus::Graphics& graphics,
                                   Point origin) const
{
    if (text.empty())
        return;
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(line.left - origin.x),
                                static_cast<Gdiplus::REAL>(line.top - origin.y),
                                static_cast<Gdiplus::REAL>(line.Width()), static_cast<Gdiplus::REAL>(line.Height()));
    graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), m_pFont.get(), layout, m_pFormat.get(),
                        m_pBrush.get());
    // The next icon's picture is drawn with GDI on the same DC.
    graphics.Flush(Gdiplus::FlushIntentionSync);
}

// One line only: the caption is shortened here, where the selected form wraps it over several.
void CIconPainter::PaintIcon(const IconItem& icon, HDC dc, Gdiplus::Graphics& graphics, Point origin) const
{
    DrawPicture(icon.GetImage(), icon.GetImageRect(), dc, origin);
    DrawCaptionLine(ShortenCaption(icon.GetCaption()), CaptionTextRect(icon.GetCaptionRect()), graphics, origin);
}

void CIconPainter::PaintSelectedIcon(const IconItem& icon, HDC dc, Gdiplus::Graphics& graphics, Point origin) const
{
    const std::wstring caption = icon.GetCaption();
    const Rect captionRect = icon.GetCaptionRect();
    // The line count goes in so that the highlight can follow the wrapped caption; the result is
    // moved to DC coordinates here, as RoundRect knows nothing of `origin`.
    const Rect highlight = HighlightRect(icon.GetRect(), captionRect, CaptionLineCount(caption))
                               .Offset(-origin.x, -origin.y);

    {
        // Locals are destroyed in reverse order, so the selection ends before the brush is
        // deleted; GDI does not delete a brush still selected into a DC. The fill comes first
        // because the picture and caption go on top of it.
        const CGdiObject fill(CreateSolidBrush(SELECTED_FILL));
        const CSelectObject brush(dc, fill.Get());
        RoundRect(dc, highlight.left, highlight.top, highlight.right, highlight.bottom, 15, 15);
    }

    DrawPicture(icon.HasSelImage() ? icon.GetSelImage() : icon.GetImage(), icon.GetImageRect(), dc, origin);
    const std::vector<std::wstring> lines = WrapCaption(caption);
    for (size_t k = 0; k < lines.size(); ++k) {
        DrawCaptionLine(lines[k], CaptionLineRect(captionRect, static_cast<int>(k)), graphics, origin);
    }
}

}  // namespace lumora
