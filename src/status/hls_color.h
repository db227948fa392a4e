#pragma once
// A colour held as red, green and blue or as hue, luminance and saturation
// (the hexcone model), each side worked out from the other when first read.
#include <cstdint>

namespace lumora {

// 0x00BBGGRR, laid out as the platform's COLORREF.
using ColorRef = uint32_t;

constexpr ColorRef RgbColor(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(ColorRef c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

class CHlsColor {
public:
    explicit CHlsColor(ColorRef color = 0);

    void SetRGB(uint8_t red, uint8_t green, uint8_t blue);
    // Hue in degrees, luminance and saturation from 0 to 1.
    void SetHLS(float hue, float luminance, float saturation);

    float GetHue();
    float GetLuminance();
    float GetSaturation();
    uint8_t GetRed();
    uint8_t GetGreen();
    uint8_t GetBlue();
    ColorRef GetColorRef();

private:
    void ToHls();
    void ToRgb();

    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    float m_fHue = 0;
    float m_fSaturation = 0;
    float m_fLuminance = 0;
    bool m_bRgbValid = true;
    bool m_bHlsValid = false;
};

// The channel tints of a thumb colour: its hue at half its saturation, at
// luminances 0.92, 0.87 and 0.80.
struct ChannelTintSet {
    ColorRef tint92;
    ColorRef tint87;
    ColorRef tint80;
};
ChannelTintSet ChannelTints(ColorRef thumb);

}  // namespace lumora
