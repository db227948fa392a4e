/*
 * Converts a colour between its RGB and HLS forms on demand. A setter marks its own side valid and
 * the other stale, and a getter converts first when its side is stale, so at least one side is
 * valid at any moment. Getters therefore change the object and are not const. ChannelTints goes
 * through both directions to derive paler colours.
 */
#include "status/hls_color.h"

#include <algorithm>

namespace lumora {

namespace {

uint8_t ToByte(float unit)
{
    // Truncation, as the model is written; out-of-range input saturates.
    const float v = unit * 255.0f;
    // The negated test also catches NaN, whose conversion to an integer would be undefined.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<uint8_t>(v);
}

// One channel as a function of hue: it climbs from m1 to m2 up to 60 degrees, holds to 180, falls
// back by 240 and then rests at m1. A single wrap is enough for hues of 0..360 shifted by 120.
float HueToUnit(float m1, float m2, float h)
{
    if (h > 360.0f)
        h -= 360.0f;
    if (h < 0.0f)
        h += 360.0f;
    if (h < 60.0f)
        return m1 + (m2 - m1) * h / 60.0f;
    if (h < 180.0f)
        return m2;
    if (h < 240.0f)
        return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return m1;
}

}  // namespace

CHlsColor::CHlsColor(ColorRef color)
    : m_red(static_cast<uint8_t>(RedOf(color))),
      m_green(static_cast<uint8_t>(GreenOf(color))),
      m_blue(static_cast<uint8_t>(BlueOf(color)))
{
}

void CHlsColor::SetRGB(uint8_t red, uint8_t green, uint8_t blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
    m_bRgbValid = true;
    m_bHlsValid = false;
}

void CHlsColor::SetHLS(float hue, float luminance, float saturation)
{
    m_fHue = hue;
    m_fLuminance = luminance;
    m_fSaturation = saturation;
    m_bHlsValid = true;
    m_bRgbValid = false;
}

void CHlsColor::ToHls()
{
    const int r = m_red, g = m_green, b = m_blue;
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    m_fLuminance = static_cast<float>(mx + mn) / 510.0f;
    if (mx == mn) {
        m_fSaturation = 0.0f;
        m_fHue = 0.0f;
    } else {
        const float d = static_cast<float>(mx - mn);
        // Neither divisor can be zero, since mx and mn differ here. For 255, 128, 128 the
        // luminance is about 0.75 and the saturation 127 / 127 = 1.
        m_fSaturation = m_fLuminance <= 0.5f ? d / static_cast<float>(mx + mn) : d / static_cast<float>(510 - mx - mn);
        // Tested in this order; when two components tie for the maximum the later test wins.
        if (r == mx)
            m_fHue = 60.0f * (6.0f + static_cast<float>(g - b) / d);
        if (g == mx)
            m_fHue = 60.0f * (2.0f + static_cast<float>(b - r) / d);
        if (b == mx)
            m_fHue = 60.0f * (4.0f + static_cast<float>(r - g) / d);
        // Red's base of 6 keeps the hue positive when blue exceeds green; when green exceeds blue,
        // 390 becomes 30. Pure red stays at 360, which converts back just as 0 does.
        if (m_fHue > 360.0f)
            m_fHue -= 360.0f;
    }
    m_bHlsValid = true;
}

void CHlsColor::ToRgb()
{
    if (m_fSaturation == 0.0f) {
        m_red = m_green = m_blue = ToByte(m_fLuminance);
    } else {
        const float l = m_fLuminance, s = m_fSaturation;
        // m2 is the largest channel and m1 the smallest, with the luminance as their mean: l = 0.5
        // and s = 1 give 1 and 0.
        const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
        const float m1 = 2.0f * l - m2;
        m_red = ToByte(HueToUnit(m1, m2, m_fHue + 120.0f));
        m_green = ToByte(HueToUnit(m1, m2, m_fHue));
        m_blue = ToByte(HueToUnit(m1, m2, m_fHue - 120.0f));
    }
    m_bRgbValid = true;
}

float CHlsColor::GetHue()
{
    if (!m_bHlsValid)
        ToHls();
    return m_fHue;
}

float CHlsColor::GetLuminance()
{
    if (!m_bHlsValid)
        ToHls();
    return m_fLuminance;
}

float CHlsColor::GetSaturation()
{
    if (!m_bHlsValid)
        ToHls();
    return m_fSaturation;
}

uint8_t CHlsColor::GetRed()
{
    if (!m_bRgbValid)
        ToRgb();
    return m_red;
}

uint8_t CHlsColor::GetGreen()
{
    if (!m_bRgbValid)
        ToRgb();
    return m_green;
}

uint8_t CHlsColor::GetBlue()
{
    if (!m_bRgbValid)
        ToRgb();
    return m_blue;
}

ColorRef CHlsColor::GetColorRef()
{
    return RgbColor(GetRed(), GetGreen(), GetBlue());
}

ChannelTintSet ChannelTints(ColorRef thumb)
{
    CHlsColor base(thumb);
    const float hue = base.GetHue();
    // A grey thumb has saturation 0, so its tints are grey too: luminance 0.92 becomes 234 in each
    // channel.
    const float saturation = base.GetSaturation() * 0.5f;
    auto tint = [&](float luminance) {
        CHlsColor c;
        c.SetHLS(hue, luminance, saturation);
        return c.GetColorRef();
    };
    return {tint(0.92f), tint(0.87f), tint(0.80f)};
}

}  // namespace lumora
