#pragma once
// Every step a save passes (IniStore::SetSaveStepHookForTests) and what a
// writer killed there leaves, for both ways of writing a file; checked
// natively with SIGKILL and under Wine with TerminateProcess.
#include "framework/ini_store.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lumora::test {

using Step = IniStore::SaveStep;

// What is left where the file was.
enum class KillLeft {
    Old,             // the old bytes
    OldThenZeros,    // the old bytes, then NULs up to the new length (the room a longer file needs):
                     // reads as the old file and saves again
    NewThenOldTail,  // the new bytes, then the old file's bytes past them (a shorter file before its cut)
    New,             // the new bytes
};

struct KillPoint {
    Step step;
    KillLeft file;
    bool temporary;  // a temporary file stays behind until start-up removes it
};

// The save's own way: a kill before the rename leaves the old file and the
// temporary one; from the rename on, the new file alone.
inline const std::vector<KillPoint> kReplaceKillPoints = {
    {Step::TemporaryCreated, KillLeft::Old, true}, {Step::TemporaryWritten, KillLeft::Old, true},
    {Step::TemporaryFlushed, KillLeft::Old, true}, {Step::TemporaryClosed, KillLeft::Old, true},
    {Step::Renamed, KillLeft::New, false},
#ifndef _WIN32
    {Step::FolderSynced, KillLeft::New, false},
#endif
};

// The fallback where the folder refuses new files, and the only way a kill can
// leave a file that is neither: the old bytes stay intact until the write
// starts, and the file is whole again only once it is cut to its length. A
// kill inside the write itself leaves the first part of the new bytes over
// what InPlaceGrown left; no step stops there. The NULs a longer file grows by
// are no text to the reader: the file reads as the old one, and the next save
// writes it whole.
inline const std::vector<KillPoint> kInPlaceKillPoints = {
    {Step::InPlaceOpened, KillLeft::Old, false},
    {Step::InPlaceGrown, KillLeft::OldThenZeros, false},
    {Step::InPlaceWritten, KillLeft::NewThenOldTail, false},
    {Step::InPlaceTruncated, KillLeft::New, false},
    {Step::InPlaceFlushed, KillLeft::New, false},
    {Step::InPlaceClosed, KillLeft::New, false},
};

inline std::string LeftBytes(KillLeft left, const std::string& oldBytes, const std::string& newBytes)
{
    switch (left) {
    case KillLeft::Old:
        return oldBytes;
    case KillLeft::OldThenZeros:
        return oldBytes + std::string(newBytes.size() - std::min(newBytes.size(), oldBytes.size()), '\0');
    case KillLeft::NewThenOldTail:
        return newBytes + oldBytes.substr(std::min(newBytes.size(), oldBytes.size()));
    case KillLeft::New:
        break;
    }
    return newBytes;
}

// Every key of `bytes` reads from `file` as from `bytes`.
inline bool ReadsEveryKeyOf(const std::string& bytes, const std::filesystem::path& file)
{
    const IniStore expected = IniStore::FromBytes(bytes), left(file);
    for (const IniStore::SectionLines& section : expected.Outline()) {
        for (const IniStore::KeyLine& key : section.keys) {
            if (left.GetString(section.name, key.name) != expected.GetString(section.name, key.name))
                return false;
        }
    }
    return true;
}

struct WriterRun {
    std::vector<Step> trail;  // the steps the writer passed, in order
    bool killed = false;      // killed as it passed its step
    std::string ended;        // else how it ended
};

constexpr int kNoKill = -1;

// Kills a writer at every step of `table`, once for each pair of old and new
// bytes, and checks what each kill left in `file`'s folder. `run(step)` saves
// the other bytes of the pair over the file in a writer that is killed as it
// passes `step`, or that saves to the end for kNoKill.
template <typename Run>
void KillAtEveryStep(const std::vector<KillPoint>& table, const std::filesystem::path& file,
                     const std::pair<std::string, std::string>& bytes, Run run)
{
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(file.parent_path()), {}); };
    std::vector<Step> every;
    for (const KillPoint& k : table)
        every.push_back(k.step);
    for (const auto& [oldBytes, newBytes] : {bytes, std::make_pair(bytes.second, bytes.first)}) {
        SCOPED_TRACE(newBytes.size() > oldBytes.size() ? "a longer file" : "a shorter file");
        // The table holds every step a save passes, in the order it passes them.
        WriteBytes(file, oldBytes);
        const WriterRun whole = run(kNoKill);
        ASSERT_FALSE(whole.killed);
        ASSERT_EQ(whole.ended, "saved");
        ASSERT_EQ(whole.trail, every);
        ASSERT_EQ(ReadBytes(file), newBytes);

        for (const KillPoint& k : table) {
            SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(k.step)));
            WriteBytes(file, oldBytes);
            const WriterRun killed = run(static_cast<int>(k.step));
            ASSERT_TRUE(killed.killed) << killed.ended;
            const auto passed = std::find(every.begin(), every.end(), k.step) + 1;
            EXPECT_EQ(killed.trail, std::vector<Step>(every.begin(), passed));
            EXPECT_EQ(ReadBytes(file), LeftBytes(k.file, oldBytes, newBytes));
            const bool old = k.file == KillLeft::Old || k.file == KillLeft::OldThenZeros;
            EXPECT_TRUE(ReadsEveryKeyOf(old ? oldBytes : newBytes, file)) << "the next start reads the other values";
            if (k.temporary) {
                // Killed between the temporary file's creation and the rename.
                EXPECT_NE(std::find(killed.trail.begin(), killed.trail.end(), Step::TemporaryCreated),
                          killed.trail.end());
                EXPECT_EQ(std::find(killed.trail.begin(), killed.trail.end(), Step::Renamed), killed.trail.end());
                EXPECT_EQ(entries(), 2) << "the temporary file is left";
            } else {
                EXPECT_EQ(entries(), 1);
            }
            IniStore::RemoveStaleTemporaries(file);
            EXPECT_EQ(entries(), 1) << "after start-up";
            if (old) {
                // The next save goes on from the old file as if no save had been killed.
                const WriterRun again = run(kNoKill);
                EXPECT_EQ(again.ended, "saved");
                EXPECT_EQ(again.trail, every);
                EXPECT_EQ(ReadBytes(file), newBytes);
                EXPECT_EQ(entries(), 1);
            }
        }
    }
}

}  // namespace lumora::test
