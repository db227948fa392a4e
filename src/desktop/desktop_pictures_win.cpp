/*
 * Plans the desktop's picture jobs, hands them to m_loads and moves each finished picture into the
 * shared set or its icon. A slot holding NO_JOB has nothing left to take, whether nothing was
 * planned or the picture was already taken, so taking twice is harmless. The first paint takes
 * what it needs through the Take methods; repeated AdoptLoaded calls collect the rest and report
 * completion. Jobs whose icon is gone move to m_dropped, where they are still loaded and then
 * discarded.
 */
#include "desktop/desktop_pictures_win.h"

#include <algorithm>

#include "framework/system_library_win.h"
#include "home/icon_item_win.h"
#include "home/shared_pictures_win.h"
#include "home/startup_plan.h"

namespace lumora {

namespace {

int StartPage(const DesktopConfig& desktop)
{
    // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs a range
    // that is not reversed. With 5 pages a start page of 7 becomes 4.
    return std::clamp(desktop.startPage, 0, std::max(desktop.pageCount - 1, 0));
}

// The windows take their size from the first wallpaper: its header is
// enough unless its page shows first (or the header cannot be read).
bool KnowFirstSize(const PictureJobs& plan, int startPage, SharedPictures& shared)
{
    // The empty test has to come before front().
    if (startPage == 0 || plan.wallpapers.empty() || plan.wallpapers.front() == NO_JOB)
        return false;
    SIZE size{};
    if (!CPicture::ReadSize(plan.jobs[plan.wallpapers.front()].path.c_str(), size))
        return false;
    // TakeFirst looks at this size and leaves the first wallpaper to be taken later when it is
    // known.
    shared.SetFirstWallpaperSize(size);
    return true;
}

// Runs inside the constructor's initializer list and reads m_plan, so m_plan must stay declared
// before m_loads.
std::vector<size_t> PlanWorker(const PictureJobs& plan, const DesktopConfig& desktop, SharedPictures& shared)
{
    const int startPage = StartPage(desktop);
    return WorkerFirst(plan, startPage, KnowFirstSize(plan, startPage, shared));
}

}  // namespace

IconPages CreateDesktopIcons(const DesktopConfig& desktop, const Folders& folders)
{
    IconPages pages;
    for (const LoadStep& step : DesktopLoadSteps(desktop, folders)) {
        if (step.item != LoadItem::DesktopIcon)
            continue;
        const IconRecord& icon = desktop.pages[static_cast<size_t>(step.page)][static_cast<size_t>(step.index)];
        // The constructor of CDesktopPictures finds an icon by its position in this list, so the
        // icons must be appended in the order of the page's records.
        pages[step.page].push_back(
            IconItem::CreateWithoutPictures(step.path, icon.caption, icon.exePath, icon.params, icon.readOnly ? 1 : 0));
    }
    return pages;
}

LogicalProcessorQuery SystemLogicalProcessorQuery()
{
    // Looked up by name, since a static import that kernel32 lacks would keep the program from
    // starting.
    return SystemFunction<LogicalProcessorQuery>(L"kernel32.dll", "GetLogicalProcessorInformation");
}

unsigned UsableCoreCount(LogicalProcessorQuery query)
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    DWORD_PTR affinity = 0, systemAffinity = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &affinity, &systemAffinity) || affinity == 0) {
        const unsigned bits = std::min<unsigned>(system.dwNumberOfProcessors, sizeof(DWORD_PTR) * 8);
        // Without a usable mask, one bit stands for each processor: 4 processors give 0xF.
        // Shifting by the full width of the type is undefined, so that case sets all bits
        // directly.
        affinity = bits >= sizeof(DWORD_PTR) * 8 ? ~DWORD_PTR{0} : (DWORD_PTR{1} << bits) - 1;
    }
    std::vector<uint64_t> cores;
    DWORD bytes = 0;
    // The call without a buffer is expected to fail and to report the size needed. On any other
    // outcome cores stays empty and CoresAllowed has only the affinity mask to go by.
    if (query && !query(nullptr, &bytes) && GetLastError() == ERROR_INSUFFICIENT_BUFFER && bytes > 0) {
        std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> info(bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
        bytes = static_cast<DWORD>(info.size() * sizeof(info[0]));
        if (query(info.data(), &bytes)) {
            // Cuts off the entries the second call did not fill. They are zeroed, and
            // RelationProcessorCore is 0, so they would otherwise pass for cores with an empty
            // mask.
            info.resize(bytes / sizeof(info[0]));
            for (const SYSTEM_LOGICAL_PROCESSOR_INFORMATION& entry : info) {
                if (entry.Relationship == RelationProcessorCore)
                    cores.push_back(entry.ProcessorMask);
            }
        }
    }
    return CoresAllowed(cores, affinity);
}

CDesktopPictures::CDesktopPictures(const DesktopConfig& desktop, const Folders& folders, const IconPages& icons,
                                   SharedPictures& shared, bool holdWorker)
    : m_shared(shared),
      m_plan(PlanPictureJobs(desktop, folders, !shared.IsLoaded())),
      m_loads(m_plan.jobs, PlanWorker(m_plan, desktop, shared), holdWorker)
{
    // The set's wallpapers exist from now on, each empty until taken.
    for (const size_t job : m_plan.wallpapers) {
        if (job != NO_JOB)
            m_shared.AddWallpaper(CPicture());
    }
    for (const IconJobs& jobs : m_plan.icons) {
        const auto page = icons.find(jobs.page);
        if (page != icons.end() && static_cast<size_t>(jobs.index) < page->second.size()) {
            // Keyed by serial, not by place, so the jobs still find their icon after it moves to
            // another slot or page.
            m_icons[page->second[static_cast<size_t>(jobs.index)]->Serial()] = PendingIcon{jobs.image, jobs.selected};
        } else {
            // Still checked, as start-up checks every file it names.
            m_dropped.push_back(jobs.image);
            // Either job may be NO_JOB; AdoptLoaded removes such entries.
            m_dropped.push_back(jobs.selected);
        }
    }
}

void CDesktopPictures::TakeFirst()
{
    TakeShared(NeededBy::FirstPaint);
    // No width means the header was not read beforehand, so the whole wallpaper has to be taken
    // now.
    if (m_shared.FirstWallpaperSize().cx <= 0)
        TakeWallpaper(0);
}

void CDesktopPictures::TakeShared(NeededBy neededBy)
{
    // Slots in m_plan.shared and entries in SHARED_PICTURES correspond by index, so both must keep
    // the same order.
    for (size_t i = 0; i < m_plan.shared.size(); ++i) {
        if (SHARED_PICTURES[i].neededBy == neededBy)
            TakeSharedPicture(i);
    }
}

void CDesktopPictures::TakeSharedPicture(size_t index)
{
    // A reference, so that setting NO_JOB below marks the slot in the plan itself.
    size_t& job = m_plan.shared[index];
    if (job == NO_JOB)
        return;
    m_shared.SetPicture(static_cast<int>(index), m_loads.Take(job));
    job = NO_JOB;
}

void CDesktopPictures::TakeWallpaper(int page)
{
    if (page < 0 || static_cast<size_t>(page) >= m_plan.wallpapers.size())
        return;
    size_t& job = m_plan.wallpapers[static_cast<size_t>(page)];
    if (job == NO_JOB)
        return;
    m_shared.SetWallpaper(static_cast<size_t>(page), m_loads.Take(job));
    job = NO_JOB;
}

void CDesktopPictures::TakeImage(IconItem& icon, PendingIcon& pending)
{
    if (pending.image == NO_JOB)
        return;
    icon.AdoptImage(m_loads.Take(pending.image));
    pending.image = NO_JOB;
}

void CDesktopPictures::TakeSelected(IconItem& icon, PendingIcon& pending)
{
    if (pending.selected == NO_JOB)
        return;
    icon.AdoptSelectedImage(m_loads.Take(pending.selected));
    pending.selected = NO_JOB;
}

void CDesktopPictures::TakeIcon(IconItem& icon)
{
    // The entry stays in m_icons even when both pictures are taken; AdoptLoaded erases it.
    const auto it = m_icons.find(icon.Serial());
    if (it == m_icons.end())
        return;
    TakeImage(icon, it->second);
    if (icon.IsSelected())
        TakeSelected(icon, it->second);
}

void CDesktopPictures::Forget(uint64_t serial)
{
    const auto it = m_icons.find(serial);
    if (it == m_icons.end())
        return;
    m_dropped.push_back(it->second.image);
    m_dropped.push_back(it->second.selected);
    m_icons.erase(it);
}

void CDesktopPictures::Drop(size_t& job, bool wait)
{
    // Without wait an unfinished job is left as it is for a later call.
    if (job == NO_JOB || !(wait || m_loads.IsDone(job)))
        return;
    (void)m_loads.Take(job);
    job = NO_JOB;
}

bool CDesktopPictures::AdoptLoaded(const std::vector<IconItem*>& icons, bool wait)
{
    // Whatever is left must come from somewhere, the first paint or not.
    m_loads.StartWorker();
    // Read once, so the whole pass compares against one limit: with 5 checked, job 4 is taken and
    // job 5 waits.
    const size_t checked = m_loads.Checked();
    bool all = true;
    for (size_t page = 0; page < m_plan.wallpapers.size(); ++page) {
        if (wait || m_plan.wallpapers[page] < checked)
            TakeWallpaper(static_cast<int>(page));
        // Tested after the take, so a picture placed in this pass already counts.
        all = all && m_plan.wallpapers[page] == NO_JOB;
    }
    for (size_t i = 0; i < m_plan.shared.size(); ++i) {
        if (wait || m_plan.shared[i] < checked)
            TakeSharedPicture(i);
        all = all && m_plan.shared[i] == NO_JOB;
    }
    for (IconItem* icon : icons) {
        const auto it = m_icons.find(icon->Serial());
        if (it == m_icons.end())
            continue;
        PendingIcon& pending = it->second;
        if (pending.image != NO_JOB && (wait || pending.image < checked))
            TakeImage(*icon, pending);
        // The selected picture needs only its own job done, not a number below the checked count.
        if (pending.selected != NO_JOB && (wait || m_loads.IsDone(pending.selected)))
            TakeSelected(*icon, pending);
        if (pending.image == NO_JOB && pending.selected == NO_JOB)
            m_icons.erase(it);
    }
    // Waiting, whatever is left belongs to icons that are gone.
    while (wait && !m_icons.empty())
        Forget(m_icons.begin()->first);
    // Comes after the Forget loop, which adds to m_dropped, so a waiting call also discards those
    // jobs.
    for (size_t& job : m_dropped)
        Drop(job, wait);
    m_dropped.erase(std::remove(m_dropped.begin(), m_dropped.end(), NO_JOB), m_dropped.end());
    all = all && m_icons.empty() && m_dropped.empty();
    // Called on its own line so that it runs even while pictures are outstanding; inside the
    // condition below, a false all would skip it.
    const bool complete = m_loads.Poll();
    return all && complete && Failure().empty();
}

}  // namespace lumora
