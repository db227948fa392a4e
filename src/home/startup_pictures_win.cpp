/*
 * Gives each load job a picture slot, which either the owner's thread or the worker fills through
 * LoadPicture. The constructor checks the files, StartWorker sets the worker going, and Take and
 * Poll collect results. Messages from all three checks pass through Fail, which keeps the first.
 */
#include "home/startup_pictures_win.h"

#include <windows.h>

#include <memory>

namespace lumora {

namespace {

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// Members initialise in declaration order, so the slots are counted before `jobs` is moved into
// the loads.
CStartupPictures::CStartupPictures(std::vector<LoadJob> jobs, std::vector<size_t> first, bool holdWorker)
    : m_pictures(jobs.size()),
      m_first(std::move(first)),
      m_loads(
          std::move(jobs), [this](size_t i) { return LoadPicture(i, m_codecs); },
          [this]() -> Loader {
              auto codecs = std::make_shared<const CPictureCodecs>();
              // Holding the codecs by shared pointer keeps them alive as long as any copy of this
              // loader.
              return [this, codecs](size_t i) { return LoadPicture(i, *codecs); };
          })
{
    Fail(m_loads.CheckFiles(FileExists));
    if (!holdWorker)
        StartWorker();
}

void CStartupPictures::StartWorker()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_loads.Start(m_first);
}

bool CStartupPictures::LoadPicture(size_t i, const CPictureCodecs& codecs)
{
    return m_pictures[i].Load(m_loads.Job(i).path.c_str(), codecs);
}

void CStartupPictures::Fail(const std::wstring& message)
{
    if (m_strFailure.empty())
        m_strFailure = message;
}

CPicture CStartupPictures::Take(size_t i)
{
    // Comes before the move, as the slot is not ready until the load is over.
    Fail(m_loads.Take(i));
    return std::move(m_pictures[i]);
}

bool CStartupPictures::Poll()
{
    Fail(m_loads.Poll());
    return m_loads.Complete();
}

}  // namespace lumora
