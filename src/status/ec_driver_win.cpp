/*
 * Binds two exports of a driver library at run time. The module handle and both pointers are set
 * together or all left null, so Read and Write need to test only their own pointer.
 */
#include "status/ec_driver_win.h"

namespace lumora {

CEcDriver::LoadResult CEcDriver::Load(const wchar_t* library)
{
    // The old library goes first, so a failed Load leaves the object unloaded.
    Free();
    HMODULE module = LoadLibraryW(library);
    if (!module)
        return LoadResult::LibraryMissing;
    auto read = reinterpret_cast<ReadFn>(reinterpret_cast<void*>(GetProcAddress(module, "readec")));
    auto write = reinterpret_cast<WriteFn>(reinterpret_cast<void*>(GetProcAddress(module, "writeec")));
    if (!read || !write) {
        FreeLibrary(module);
        return LoadResult::ExportMissing;
    }
    m_hDriver = module;
    m_pfnRead = read;
    m_pfnWrite = write;
    return LoadResult::Loaded;
}

void CEcDriver::Free()
{
    if (m_hDriver)
        FreeLibrary(m_hDriver);
    m_hDriver = nullptr;
    m_pfnRead = nullptr;
    m_pfnWrite = nullptr;
}

uint16_t CEcDriver::Read(uint16_t address)
{
    return m_pfnRead ? m_pfnRead(address) : 0;
}

void CEcDriver::Write(uint16_t address, uint16_t value)
{
    if (m_pfnWrite)
        m_pfnWrite(address, value);
}

}  // namespace lumora
