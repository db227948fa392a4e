#pragma once
// The embedded controller reached through the device's driver library and
// its two exports readec and writeec.
#include <windows.h>

#include "home/ec.h"

namespace lumora {

class CEcDriver : public IEcAccess {
public:
    enum class LoadResult { Loaded, LibraryMissing, ExportMissing };

    CEcDriver() = default;
    ~CEcDriver() override { Free(); }
    CEcDriver(const CEcDriver&) = delete;
    CEcDriver& operator=(const CEcDriver&) = delete;

    // Loads the library by name and binds both exports. A library without
    // either export is unloaded again: calling the missing one would crash.
    [[nodiscard]] LoadResult Load(const wchar_t* library = L"ecdriver.dll");
    void Free();
    bool IsLoaded() const { return m_hDriver != nullptr; }

    // Both answer as a missing controller (0, nothing written) when not loaded.
    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint16_t value) override;

private:
    using ReadFn = unsigned short(__cdecl*)(unsigned short);
    using WriteFn = void(__cdecl*)(unsigned short, unsigned short);

    HMODULE m_hDriver = nullptr;
    ReadFn m_pfnRead = nullptr;
    WriteFn m_pfnWrite = nullptr;
};

}  // namespace lumora
