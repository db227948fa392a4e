#pragma once
// Access to the embedded controller's 16-bit registers. The desktop logic
// talks only to IEcAccess, so it runs with a fake controller in tests and
// without the device.
#include <cstdint>

namespace lumora {

constexpr uint16_t EC_BRIGHTNESS = 0xF421;     // backlight 0..100 in steps of 10
constexpr uint16_t EC_3G_CONTROL = 0xFC27;     // 0x10 and 0x80: 3G on when both set
constexpr uint16_t EC_WLAN_CONTROL = 0xFC29;   // 0x08: wireless LAN on
constexpr uint16_t EC_WLAN_AUX = 0xFC2D;       // 0x02: set with the wireless LAN on
constexpr uint16_t EC_RADIO_DISABLE = 0xFC2F;  // 0x40: cleared with WLAN on; 0x80: cleared with 3G on

class IEcAccess {
public:
    virtual ~IEcAccess() = default;
    virtual uint16_t Read(uint16_t address) = 0;
    virtual void Write(uint16_t address, uint16_t value) = 0;
};

// Read-modify-write of the bits `mask` of one register: set when `on`, else cleared.
inline void SetEcBits(IEcAccess& ec, uint16_t address, uint16_t mask, bool on)
{
    uint16_t value = ec.Read(address);
    value = on ? static_cast<uint16_t>(value | mask) : static_cast<uint16_t>(value & ~mask);
    ec.Write(address, value);
}

}  // namespace lumora
