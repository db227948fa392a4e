/*
 * Turns the load steps of a desktop into one flat job list, and picks the jobs a worker should
 * load early. PlanPictureJobs records, for each wallpaper, icon and shared picture, the index of
 * its job. WorkerFirst reads those indices back, so its result is valid for the plan it was given
 * and no other.
 */
#include "home/picture_jobs.h"

#include <algorithm>

#include "home/icon_rules.h"

namespace lumora {

PictureJobs PlanPictureJobs(const DesktopConfig& desktop, const Folders& folders, bool fillSet)
{
    PictureJobs plan;
    for (LoadStep& step : DesktopLoadSteps(desktop, folders)) {
        if (step.item == LoadItem::Wallpaper) {
            // An entry goes in even without a job, so that the position in the list stays the page
            // number.
            plan.wallpapers.push_back(fillSet ? plan.jobs.size() : NO_JOB);
            if (fillSet)
                plan.jobs.push_back(LoadJob{std::move(step.path), std::move(step.failure)});
            continue;
        }
        const size_t image = plan.jobs.size();
        // Derived before the next line moves the path out of the step.
        const std::wstring selected = SelectedImagePath(step.path);
        plan.jobs.push_back(LoadJob{std::move(step.path), std::move(step.failure)});
        plan.jobs.push_back(LoadJob{selected, L""});
        // With `fillSet`, a first page with one icon gives job 0 to the wallpaper, 1 to the icon
        // and 2 to its selected picture.
        plan.icons.push_back(IconJobs{step.page, step.index, image, image + 1});
    }
    if (fillSet) {
        for (LoadStep& step : SharedPictureSteps(folders)) {
            plan.shared.push_back(plan.jobs.size());
            plan.jobs.push_back(LoadJob{std::move(step.path), std::move(step.failure)});
        }
    }
    return plan;
}

std::vector<size_t> WorkerFirst(const PictureJobs& plan, int startPage, bool firstSizeKnown)
{
    std::vector<size_t> first;
    const auto addShared = [&](NeededBy neededBy) {
        // The test comes before the decrement, so index 0 is visited and the unsigned counter ends
        // the loop there.
        for (size_t i = plan.shared.size(); i-- > 0;) {
            if (SHARED_PICTURES[i].neededBy == neededBy)
                first.push_back(plan.shared[i]);
        }
    };
    const auto addWallpaper = [&](int page) {
        // A start page past the last wallpaper named has no job: its
        // wallpaper's failure is found by the check of the files.
        if (page < 0 || static_cast<size_t>(page) >= plan.wallpapers.size())
            return;
        const size_t job = plan.wallpapers[static_cast<size_t>(page)];
        // Start page 0 can be asked for twice, once as the start page and once for its size; the
        // search keeps its job from being listed again.
        if (job != NO_JOB && std::find(first.begin(), first.end(), job) == first.end())
            first.push_back(job);
    };
    addShared(NeededBy::FirstPaint);
    addWallpaper(startPage);
    if (!firstSizeKnown)
        addWallpaper(0);
    for (auto it = plan.icons.rbegin(); it != plan.icons.rend(); ++it) {
        if (it->page == startPage)
            first.push_back(it->image);
    }
    addShared(NeededBy::Drawer);
    return first;
}

}  // namespace lumora
