#pragma once
// One launchable icon of the desktop or the shortcut bar: its pictures,
// caption, target and the rectangles its view lays it out in, and the rules
// by which the views draw it.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/geometry.h"
#include "framework/picture_win.h"

namespace Gdiplus {
class Graphics;
class Font;
class SolidBrush;
class StringFormat;
}  // namespace Gdiplus

namespace lumora {

class IShellLauncher;

class IconItem {
public:
    // Loads the selected picture ("Sel" before the extension) when such a
    // file exists, then the normal one. Nothing when the normal picture
    // cannot be loaded: start-up ends over it, an add is refused.
    [[nodiscard]] static std::unique_ptr<IconItem> Create(const std::wstring& imagePath, const std::wstring& caption,
                                                          const std::wstring& exePath, const std::wstring& params,
                                                          int readOnly);
    // The same without loading: the pictures come later through AdoptImage
    // and AdoptSelectedImage.
    [[nodiscard]] static std::unique_ptr<IconItem> CreateWithoutPictures(const std::wstring& imagePath,
                                                                         const std::wstring& caption,
                                                                         const std::wstring& exePath,
                                                                         const std::wstring& params, int readOnly);
    IconItem(const IconItem&) = delete;
    IconItem& operator=(const IconItem&) = delete;

    // Pictures loaded elsewhere: the normal one, and the selected one (empty
    // when there is none), which only a selected icon shows.
    void AdoptImage(CPicture&& image);
    void AdoptSelectedImage(CPicture&& selected);

    const CPicture& GetImage() const { return m_img; }
    const CPicture& GetSelImage() const { return m_imgSel; }
    bool HasSelImage() const { return !m_imgSel.IsNull(); }

    std::wstring GetImagePath() const { return m_strImagePath; }
    std::wstring GetCaption() const { return m_strCaption; }
    std::wstring GetExePath() const { return m_strExePath; }
    std::wstring GetParams() const { return m_strParams; }
    int IsReadOnly() const { return m_bReadOnly; }

    IconItem* SetSelected(int selected)
    {
        m_bSelected = selected;
        return this;
    }
    int IsSelected() const { return m_bSelected; }

    void SetRect(const Rect& rect) { m_rect = rect; }
    Rect GetRect() const { return m_rect; }
    void SetCaptionRect(const Rect& rect) { m_rcCaption = rect; }
    Rect GetCaptionRect() const { return m_rcCaption; }
    void SetImageRect(const Rect& rect) { m_rcImage = rect; }
    Rect GetImageRect() const { return m_rcImage; }

    // Left and top edges inside, right and bottom edges outside.
    bool HitTest(Point pt) const { return m_rect.Contains(pt); }

    // Opens the target with the verb "open" and the parameters; whether it
    // started is not looked at.
    void LaunchIcon(IShellLauncher& shell) const;

    // Unique over the life of the process, and a count of picture loads:
    // together they tell a painter whether what it drew is still this icon.
    uint64_t Serial() const { return m_nSerial; }
    uint32_t PictureVersion() const { return m_nPictureVersion; }

private:
    IconItem(const std::wstring& imagePath, const std::wstring& caption, const std::wstring& exePath,
             const std::wstring& params, int readOnly);

    CPicture m_img;
    CPicture m_imgSel;
    std::wstring m_strImagePath;
    std::wstring m_strCaption;
    Rect m_rect;
    Rect m_rcCaption;
    Rect m_rcImage;
    std::wstring m_strExePath;
    std::wstring m_strParams;
    int m_bSelected = 0;
    int m_bReadOnly = 0;
    uint64_t m_nSerial;
    uint32_t m_nPictureVersion = 0;
};

// The picture a carried icon shows under the finger (see lifted_icon.h):
// premultiplied, transparent around it. False when it cannot be made.
[[nodiscard]] bool MakeLiftedIcon(const IconItem& icon, CPicture& out);

// Draws icons by the rules both views share: the 60 x 60 picture and the
// caption in Arial 9 pt white, centred; a selected icon on a rounded
// SELECTED_FILL highlight outlined with the DC's pen, with its caption
// wrapped. `origin` is the content point that lands at the DC's (0, 0).
class CIconPainter {
public:
    CIconPainter();
    ~CIconPainter();
    CIconPainter(const CIconPainter&) = delete;
    CIconPainter& operator=(const CIconPainter&) = delete;

    void PaintIcon(const IconItem& icon, HDC dc, Gdiplus::Graphics& graphics, Point origin = {}) const;
    void PaintSelectedIcon(const IconItem& icon, HDC dc, Gdiplus::Graphics& graphics, Point origin = {}) const;

private:
    void DrawPicture(const CPicture& picture, const Rect& image, HDC dc, Point origin) const;
    void DrawCaptionLine(const std::wstring& text, const Rect& line, Gdiplus::Graphics& graphics, Point origin) const;

    std::unique_ptr<Gdiplus::Font> m_pFont;
    std::unique_ptr<Gdiplus::SolidBrush> m_pBrush;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
};

}  // namespace lumora
