/*
 * Loads, measures, draws and saves pictures held as 32-bit DIB sections, with premultiplied
 * colours where there is alpha and a top byte of 0xFF where there is not. Loading tries the
 * system's codecs (WIC) for PNG and JPEG, then GDI+; both ways call Allocate, which drops the old
 * picture, and write straight into the section's memory. ReadSize parses the header bytes before
 * it turns to the codecs. CPictureCodecs keeps COM, the factory and the decoder classes, so one
 * object can serve many loads. The GDI+ parts need GDI+ started, which CGdiplusSession does for
 * its lifetime.
 */
#include "framework/picture_win.h"

#include <gdiplus.h>
#include <wincodec.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "framework/file_bytes.h"
#include "framework/gdi_win.h"
#include "framework/picture_header.h"
#include "framework/pixels.h"

namespace lumora {

namespace {

// GDI+'s identifier of the PNG format, ImageFormatPNG.
constexpr GUID PNG_FORMAT_ID = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Gives back a COM reference where unique_ptr would otherwise delete the object. unique_ptr does
// not call it for null.
struct ReleaseCom {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using ComRef = std::unique_ptr<T, ReleaseCom>;

// The first frame of a picture file, through the system's codecs.
struct CodecFrame {
    ComRef<IWICBitmapDecoder> decoder;
    // Declared after the decoder, so it is released before it.
    ComRef<IWICBitmapFrameDecode> frame;
};

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The start-of-image marker and the 0xFF that opens the next marker.
constexpr unsigned char JPEG_START[3] = {0xFF, 0xD8, 0xFF};

// PNG and JPEG by their first bytes, so that the factory does not try each
// decoder it knows in turn; false for the others.
bool DecoderOf(IStream& stream, CPictureCodecs::Decoder& decoder)
{
    unsigned char head[sizeof(PNG_SIGNATURE)] = {};
    ULONG got = 0;
    const LARGE_INTEGER start{};
    // The seek back matters: the decoder is given this same stream and has to find the signature
    // at its start.
    if (FAILED(stream.Read(head, sizeof(head), &got)) || FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr)))
        return false;
    if (got == sizeof(PNG_SIGNATURE) && std::memcmp(head, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) == 0) {
        decoder = CPictureCodecs::Decoder::Png;
        return true;
    }
    // Three bytes are enough here, so a read that got fewer than eight can still be told as JPEG.
    if (got >= sizeof(JPEG_START) && std::memcmp(head, JPEG_START, sizeof(JPEG_START)) == 0) {
        decoder = CPictureCodecs::Decoder::Jpeg;
        return true;
    }
    return false;
}

bool OpenFirstFrame(const CPictureCodecs& codecs, const wchar_t* path, CodecFrame& out)
{
    // Dereferenced without a test, so callers check Factory() for null first.
    IWICImagingFactory& factory = *codecs.Factory();
    IWICStream* rawStream = nullptr;
    if (FAILED(factory.CreateStream(&rawStream)))
        return false;
    const ComRef<IWICStream> stream(rawStream);
    if (FAILED(stream->InitializeFromFilename(path, GENERIC_READ)))
        return false;
    IWICBitmapDecoder* decoder = nullptr;
    CPictureCodecs::Decoder known{};
    if (DecoderOf(*stream, known)) {
        decoder = codecs.NewDecoder(known);
        if (!decoder)
            return false;
        // Owned from here on, so a failing Initialize or GetFrame still releases it. The raw
        // pointer stays usable below because out holds the reference.
        out.decoder.reset(decoder);
        if (FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)))
            return false;
    } else {
        if (FAILED(factory.CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)))
            return false;
        out.decoder.reset(decoder);
    }
    IWICBitmapFrameDecode* frame = nullptr;
    if (FAILED(decoder->GetFrame(0, &frame)))
        return false;
    out.frame.reset(frame);
    return true;
}

// Whether pixels of `format` can be transparent: an alpha channel, or a
// palette with a transparent entry (as GDI+ counts them).
bool CanBeTransparent(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame, REFWICPixelFormatGUID format,
                      bool& transparent)
{
    // The return value tells whether the format could be looked up; the answer itself goes into
    // transparent. On false, LoadWithCodecs gives up and Load turns to GDI+.
    IWICComponentInfo* rawInfo = nullptr;
    if (FAILED(factory.CreateComponentInfo(format, &rawInfo)))
        return false;
    const ComRef<IWICComponentInfo> info(rawInfo);
    IWICPixelFormatInfo2* rawFormat = nullptr;
    if (FAILED(info->QueryInterface(IID_PPV_ARGS(&rawFormat))))
        return false;
    const ComRef<IWICPixelFormatInfo2> formatInfo(rawFormat);
    BOOL supports = FALSE;
    if (FAILED(formatInfo->SupportsTransparency(&supports)))
        return false;
    transparent = supports != FALSE;
    IWICPalette* rawPalette = nullptr;
    // Asked when the format itself reports no transparency, as an indexed one may while its
    // palette has a transparent entry. Without a palette the answer stays false, which is no
    // failure.
    if (!transparent && SUCCEEDED(factory.CreatePalette(&rawPalette))) {
        const ComRef<IWICPalette> palette(rawPalette);
        BOOL paletteAlpha = FALSE;
        // Fails for a format without a palette.
        if (SUCCEEDED(frame.CopyPalette(palette.get())) && SUCCEEDED(palette->HasAlpha(&paletteAlpha)))
            transparent = paletteAlpha != FALSE;
    }
    return true;
}

bool FindPngEncoder(CLSID& clsid)
{
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || count == 0 || bytes == 0)
        return false;
    // Sized in bytes, not in entries: GDI+ puts the strings that the entries point to in the same
    // block, after the array.
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (IsEqualGUID(codecs[i].FormatID, PNG_FORMAT_ID)) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// Sets the top byte and leaves the colour: 0x00112233 becomes 0xFF112233. The formats without
// alpha do not define that byte, so it is filled in after the copy.
void MakeOpaque(uint32_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        pixels[i] |= 0xFF000000u;
}

}  // namespace

// ---------------------------------------------------------------- GDI+

CGdiplusSession::CGdiplusSession()
{
    Gdiplus::GdiplusStartupInput input;
    m_bStarted = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
}

CGdiplusSession::~CGdiplusSession()
{
    // The token is valid only after a successful start.
    if (m_bStarted)
        Gdiplus::GdiplusShutdown(m_token);
}

// ---------------------------------------------------------------- codecs

CPictureCodecs::CPictureCodecs() : m_hrCom(CoInitializeEx(nullptr, COINIT_MULTITHREADED))
{
    // Tried even when CoInitializeEx failed: on a thread already set up as single-threaded it
    // returns RPC_E_CHANGED_MODE, yet COM works there. A null factory is what tells users that the
    // codecs cannot be had.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_pFactory))))
        m_pFactory = nullptr;
}

IWICBitmapDecoder* CPictureCodecs::NewDecoder(Decoder decoder) const
{
    const size_t i = decoder == Decoder::Png ? 0 : 1;
    if (!m_bDecoderLooked[i]) {
        // Set before the lookup, so a decoder that is not there is looked for once and not again
        // for each picture. The class object is kept, and each call makes a new decoder from it.
        m_bDecoderLooked[i] = true;
        const CLSID& clsid = decoder == Decoder::Png ? CLSID_WICPngDecoder : CLSID_WICJpegDecoder;
        if (FAILED(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&m_pDecoderClasses[i]))))
            m_pDecoderClasses[i] = nullptr;
    }
    IWICBitmapDecoder* made = nullptr;
    if (!m_pDecoderClasses[i] || FAILED(m_pDecoderClasses[i]->CreateInstance(nullptr, IID_PPV_ARGS(&made))))
        return nullptr;
    // The caller owns this reference; OpenFirstFrame puts it into a ComRef.
    return made;
}

CPictureCodecs::~CPictureCodecs()
{
    // The interfaces go before CoUninitialize, which may unload the libraries their code lives in.
    for (IClassFactory* decoderClass : m_pDecoderClasses) {
        if (decoderClass)
            decoderClass->Release();
    }
    if (m_pFactory)
        m_pFactory->Release();
    // Each successful CoInitializeEx needs one CoUninitialize, S_FALSE for a thread already
    // initialised included. A failed one must not be balanced, or it would undo someone else's.
    if (SUCCEEDED(m_hrCom))
        CoUninitialize();
}

// ---------------------------------------------------------------- CPicture

CPicture::CPicture(CPicture&& other) noexcept
{
    *this = std::move(other);
}

CPicture& CPicture::operator=(CPicture&& other) noexcept
{
    if (this != &other) {
        // Empties this object first, so the swaps below leave other with no pixels, size 0 and no
        // alpha.
        Release();
        m_bitmap = std::move(other.m_bitmap);
        std::swap(m_pPixels, other.m_pPixels);
        std::swap(m_nWidth, other.m_nWidth);
        std::swap(m_nHeight, other.m_nHeight);
        std::swap(m_bAlpha, other.m_bAlpha);
    }
    return *this;
}

void CPicture::Release()
{
    m_bitmap.Reset();
    // The pixels are the DIB section's own memory, so the pointer must go together with the
    // bitmap.
    m_pPixels = nullptr;
    m_nWidth = m_nHeight = 0;
    m_bAlpha = false;
}

bool CPicture::Allocate(int width, int height)
{
    // The old picture is gone even when the new size is refused. m_bAlpha is false from here; the
    // loaders set it once the pixels are in.
    Release();
    if (width <= 0 || height <= 0)
        return false;
    const BITMAPINFO bmi = TopDownDibInfo(width, height);
    void* bits = nullptr;
    // Held in a local until both handle and memory are there, so a failure leaves the picture
    // empty and not half set.
    CGdiObject bitmap(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return false;
    m_bitmap = std::move(bitmap);
    m_pPixels = static_cast<uint32_t*>(bits);
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

bool CPicture::Load(const wchar_t* path)
{
    // Sets up COM and the factory for this one picture; pass a shared CPictureCodecs when loading
    // several.
    const CPictureCodecs codecs;
    return Load(path, codecs);
}

bool CPicture::Load(const wchar_t* path, const CPictureCodecs& codecs)
{
    Release();
    // Under Wine the codecs decode a 60x60 icon in a fifth of the time a
    // GDI+ bitmap takes, and the same pixels. GDI+ reads the other formats,
    // and everything on a system without the codecs.
    return LoadWithCodecs(path, codecs) || LoadWithGdiplus(path);
}

bool CPicture::ReadSize(const wchar_t* path, SIZE& size)
{
    // Under Wine the first use of the codecs costs more than decoding an
    // icon; the common formats do without them.
    std::string bytes;
    if (ReadFileBytes(path, bytes, PICTURE_HEADER_BYTES) != FileRead::Ok)
        return false;
    PictureSize header;
    if (ReadHeaderSize(bytes, header)) {
        size = SIZE{header.width, header.height};
        return true;
    }
    // Reached when the header gave no answer: another format, or a JPEG whose frame header lies
    // beyond the bytes read.
    const CPictureCodecs codecs;
    CodecFrame codec;
    UINT width = 0, height = 0;
    // The factory is tested first because OpenFirstFrame dereferences it. The upper limits keep
    // the casts to LONG below from turning negative.
    if (!codecs.Factory() || !OpenFirstFrame(codecs, path, codec) || FAILED(codec.frame->GetSize(&width, &height)) ||
        width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return false;
    size = SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
    return true;
}

bool CPicture::LoadWithCodecs(const wchar_t* path, const CPictureCodecs& codecs)
{
    IWICImagingFactory* factory = codecs.Factory();
    CodecFrame codec;
    GUID container{};
    // Other containers may open here too, but stop at this test and are left to GDI+.
    if (!factory || !OpenFirstFrame(codecs, path, codec) || FAILED(codec.decoder->GetContainerFormat(&container)) ||
        !(IsEqualGUID(container, GUID_ContainerFormatPng) || IsEqualGUID(container, GUID_ContainerFormatJpeg)))
        return false;
    IWICBitmapFrameDecode* frame = codec.frame.get();
    WICPixelFormatGUID format{};
    bool alpha = false;
    if (FAILED(frame->GetPixelFormat(&format)) || !CanBeTransparent(*factory, *frame, format, alpha))
        return false;
    UINT width = 0, height = 0;
    // Keeps the row length within an int and the buffer size within the UINT that CopyPixels
    // takes. 40000 x 30000 needs 4,800,000,000 bytes, more than UINT_MAX, and is refused; the
    // product is 64-bit so that it cannot wrap before the comparison.
    if (FAILED(frame->GetSize(&width, &height)) || width > INT_MAX / 4 ||
        static_cast<uint64_t>(width) * height * 4 > UINT_MAX)
        return false;
    IWICFormatConverter* rawConverter = nullptr;
    if (FAILED(factory->CreateFormatConverter(&rawConverter)))
        return false;
    const ComRef<IWICFormatConverter> converter(rawConverter);
    // Alpha pictures are converted to premultiplied colours, which AlphaBlend expects. Allocate
    // comes last in the condition, so no bitmap is made for a frame that cannot be converted.
    if (FAILED(converter->Initialize(frame, alpha ? GUID_WICPixelFormat32bppPBGRA : GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom)) ||
        !Allocate(static_cast<int>(width), static_cast<int>(height)))
        return false;
    // Rows are width * 4 bytes with no padding, the layout of a 32-bit DIB. A partly written
    // bitmap is dropped, so the picture is null again.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4, reinterpret_cast<BYTE*>(m_pPixels)))) {
        Release();
        return false;
    }
    if (!alpha)
        MakeOpaque(m_pPixels, static_cast<size_t>(width) * height);
    m_bAlpha = alpha;
    return true;
}

bool CPicture::LoadWithGdiplus(const wchar_t* path)
{
    Gdiplus::Bitmap source(path);
    if (source.GetLastStatus() != Gdiplus::Ok)
        return false;
    const int width = static_cast<int>(source.GetWidth());
    const int height = static_cast<int>(source.GetHeight());
    // A palette with a transparent entry counts as alpha too.
    const bool alpha = Gdiplus::IsAlphaPixelFormat(source.GetPixelFormat()) ||
                       (source.GetFlags() & Gdiplus::ImageFlagsHasAlpha) != 0;
    if (!Allocate(width, height))
        return false;

    // With ImageLockModeUserInputBuf GDI+ writes into the buffer named here, so the pixels land in
    // the DIB section without a second copy. A picture 60 wide has a stride of 240.
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.Scan0 = m_pPixels;
    Gdiplus::Rect all(0, 0, width, height);
    const Gdiplus::PixelFormat format = alpha ? PixelFormat32bppPARGB : PixelFormat32bppRGB;
    if (source.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, format, &data) !=
        Gdiplus::Ok) {
        Release();
        return false;
    }
    source.UnlockBits(&data);
    if (!alpha)
        MakeOpaque(m_pPixels, static_cast<size_t>(width) * static_cast<size_t>(height));
    m_bAlpha = alpha;
    return true;
}

bool CPicture::Attach(HBITMAP bitmap)
{
    Release();
    // Takes over the caller's handle, whatever happens below. The picture keeps a copy of the
    // pixels, not this bitmap.
    const CGdiObject taken(bitmap);
    if (!taken)
        return false;
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof(info), &info) || !Allocate(info.bmWidth, info.bmHeight))
        return false;
    BITMAPINFO bmi = TopDownDibInfo(m_nWidth, m_nHeight);
    const CClientDC screen(nullptr);
    // Returns the number of rows copied, so anything but the full height is a failure. GDI
    // requires that the bitmap is not selected into a DC during this call.
    if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(m_nHeight), m_pPixels, &bmi, DIB_RGB_COLORS) != m_nHeight) {
        Release();
        return false;
    }
    // Whatever the source had in the top byte is overwritten, and m_bAlpha stays false: an
    // attached bitmap is opaque.
    MakeOpaque(m_pPixels, static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight));
    return true;
}

bool CPicture::Create(int width, int height, COLORREF fill)
{
    if (!Allocate(width, height))
        return false;
    // A COLORREF has red in its lowest byte and these pixels have blue there, hence the
    // conversion.
    const uint32_t pixel = 0xFF000000u | PixelFromColorRef(fill);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i)
        m_pPixels[i] = pixel;
    return true;
}

bool CPicture::Draw(HDC hdc, const RECT& dest, const RECT& src) const
{
    if (IsNull())
        return false;
    // GDI lets a bitmap be selected into one DC at a time, so the same picture must not be in use
    // by another DC meanwhile.
    const CMemoryDC mem(m_bitmap.Get(), hdc);
    if (!mem.HasBitmap())
        return false;
    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    BOOL ok;
    if (m_bAlpha) {
        // A constant alpha of 255 adds no fading: the pixels' own alpha alone decides.
        // AC_SRC_ALPHA takes the colours as premultiplied, as both loaders store them.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = AlphaBlend(hdc, dest.left, dest.top, dw, dh, mem, src.left, src.top, sw, sh, blend);
    } else if (dw == sw && dh == sh) {
        ok = BitBlt(hdc, dest.left, dest.top, dw, dh, mem, src.left, src.top, SRCCOPY);
    } else {
        // COLORONCOLOR drops surplus rows and columns instead of combining them, which would spoil
        // colours. The DC is the caller's, so its mode is put back.
        const int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
        ok = StretchBlt(hdc, dest.left, dest.top, dw, dh, mem, src.left, src.top, sw, sh, SRCCOPY);
        SetStretchBltMode(hdc, oldMode);
    }
    return ok != FALSE;
}

bool CPicture::Draw(HDC hdc, int x, int y) const
{
    // Draws at the picture's own size. A null picture is turned away by the overload called here.
    const RECT dest{x, y, x + m_nWidth, y + m_nHeight};
    const RECT src{0, 0, m_nWidth, m_nHeight};
    return Draw(hdc, dest, src);
}

bool CPicture::SavePng(const wchar_t* path) const
{
    if (IsNull())
        return false;
    CLSID encoder;
    if (!FindPngEncoder(encoder))
        return false;
    const size_t count = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    // Declared outside the alpha branch because the GDI+ bitmap below uses this memory without
    // copying it; it must last until Save returns.
    std::vector<uint32_t> straight;
    void* scan0 = m_pPixels;
    Gdiplus::PixelFormat format = PixelFormat32bppRGB;
    if (m_bAlpha) {
        // The file holds straight alpha; undo the premultiplication.
        straight.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t p = m_pPixels[i];
            const uint32_t a = p >> 24;
            // A fully transparent pixel stays 0: its colour was lost in the premultiplication, and
            // dividing by its alpha is impossible.
            uint32_t out = 0;
            if (a == 255) {
                out = p;
            } else if (a != 0) {
                auto channel = [&](int shift) {
                    // Adding a / 2 rounds to the nearest value. With a = 128 and a stored channel
                    // of 64: 64 * 255 + 64 = 16384, and 16384 / 128 = 128.
                    uint32_t c = ((p >> shift) & 0xFF) * 255 + a / 2;
                    c /= a;
                    // A channel larger than its alpha would exceed 255 and spill into the next one
                    // when shifted: 200 at alpha 128 gives 398, cut to 255.
                    return (c > 255 ? 255u : c) << shift;
                };
                out = (a << 24) | channel(16) | channel(8) | channel(0);
            }
            straight[i] = out;
        }
        scan0 = straight.data();
        format = PixelFormat32bppARGB;
    }
    Gdiplus::Bitmap image(m_nWidth, m_nHeight, m_nWidth * 4, format, static_cast<BYTE*>(scan0));
    if (image.GetLastStatus() != Gdiplus::Ok)
        return false;
    return image.Save(path, &encoder, nullptr) == Gdiplus::Ok;
}

}  // namespace lumora
