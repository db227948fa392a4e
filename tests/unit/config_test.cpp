/*
 * Runs the functions that read and write the desktop, dock and search settings on small INI files
 * and compares what comes out with exact bytes or field values. The string constants below are
 * sections that the tests join into whole files, so their line ends and blank lines are part of
 * what is checked. Writer tests put such a file on disk, call one save function and read the file
 * again. Reader tests parse a file or a byte string and also check where reading stops when a
 * count promises more than the keys give. The last test builds its settings in memory and checks
 * the paths and messages of the start-up load steps made from them.
 */
#include "home/config.h"
#include "framework/ini_store.h"
#include "home/load_order.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// "象棋" (chess) in GBK.
const std::wstring kChess = L"\u8C61\u68CB";
// These are raw bytes, two per character, because the test files are written and compared as
// bytes. It has to stay above kPage1, which is built from it: globals in one source file are
// initialised from top to bottom.
const std::string kChessGbk = "\xCF\xF3\xC6\xE5";

// Wallpaper keys count from 1, while the icon keys count from 0. The closing blank line belongs to
// this section, so another section can be joined on directly.
const std::string kBackground =
    "[BACKGROUND]\r\n"
    "BACKGROUND_NUMBER=2\r\n"
    "BACKGROUND_LOGON=1\r\n"
    "BACKGROUND_1=bg1.jpg\r\n"
    "BACKGROUND_2=bg2.jpg\r\n"
    "\r\n";
// Page index 0 in the code is section DESKTOP_1. The three icons differ on purpose: a subfolder, a
// GBK caption and the read-only mark, then a parameter, then a web address. MY_NOTE belongs to no
// icon and so shows whether a writer rebuilt the section, which drops it, or only added to it,
// which keeps it.
const std::string kPage1 =
    "[DESKTOP_1]\r\n"
    "DESKTOP_ICONTOTALNUMBER=3\r\n"
    "DESKTOP_ICON_IMAGEPATH_0=games\\chess.png\r\n"
    "DESKTOP_ICON_TEXT_0=" +
    kChessGbk +
    "\r\n"
    "DESKTOP_ICON_EXEPATH_0=C:\\Games\\chess.exe\r\n"
    "DESKTOP_ICON_PARAM_0=\r\n"
    "DESKTOP_ICON_READONLY_0=1\r\n"
    "DESKTOP_ICON_IMAGEPATH_1=mail.png\r\n"
    "DESKTOP_ICON_TEXT_1=Mail\r\n"
    "DESKTOP_ICON_EXEPATH_1=mail.exe\r\n"
    "DESKTOP_ICON_PARAM_1=-new\r\n"
    "DESKTOP_ICON_READONLY_1=0\r\n"
    "DESKTOP_ICON_IMAGEPATH_2=web.png\r\n"
    "DESKTOP_ICON_TEXT_2=Web\r\n"
    "DESKTOP_ICON_EXEPATH_2=http://example.com/\r\n"
    "DESKTOP_ICON_PARAM_2=\r\n"
    "DESKTOP_ICON_READONLY_2=0\r\n"
    "MY_NOTE=written by hand\r\n"
    "\r\n";
// It ends without a blank line because it is placed last. Expected results that fill this section
// therefore end right after the last icon key.
const std::string kPage2 =
    "[DESKTOP_2]\r\n"
    "DESKTOP_ICONTOTALNUMBER=0\r\n";

// SHOTCUT_NOTE stands after the icon keys, so the two ways of saving can be told apart: a rewrite
// drops it, while an added icon leaves it in place and puts its own keys below it.
const std::string kDock =
    "[SHOTCUT]\r\n"
    "SHOTCUT_ICONTOTALNUMBER=1\r\n"
    "SHOTCUT_ICON_IMAGEPATH_0=sub\\note.png\r\n"
    "SHOTCUT_ICON_TEXT_0=Note\r\n"
    "SHOTCUT_ICON_EXEPATH_0=notepad.exe\r\n"
    "SHOTCUT_ICON_PARAM_0=\r\n"
    "SHOTCUT_ICON_READONLY_0=0\r\n"
    "SHOTCUT_NOTE=hand\r\n";

// Gives the five lines of one icon in the order the writers are expected to use, which matters
// because files are compared byte for byte. The section name, the count and the closing blank line
// are left to the caller. Text is taken as bytes, so a Chinese caption must be passed in GBK
// already.
std::string DesktopKeys(int i, const std::string& image, const std::string& text, const std::string& exe,
                        const std::string& param, const std::string& readOnly)
{
    const std::string n = std::to_string(i);
    return "DESKTOP_ICON_IMAGEPATH_" + n + "=" + image + "\r\nDESKTOP_ICON_TEXT_" + n + "=" + text +
           "\r\nDESKTOP_ICON_EXEPATH_" + n + "=" + exe + "\r\nDESKTOP_ICON_PARAM_" + n + "=" + param +
           "\r\nDESKTOP_ICON_READONLY_" + n + "=" + readOnly + "\r\n";
}

class ConfigWritersTest : public test::ScratchDir {};

// Comparing the whole file also catches damage outside the section being saved, such as a lost
// comment line, a changed line end or sections in another order.
TEST_F(ConfigWritersTest, WriteExactlyTheirKeys)
{
    // Both the parameter and the read-only mark are set, so that "/x" and "1" must turn up in the
    // expected keys.
    const IconRecord paint{L"paint.png", L"Paint", L"C:\\paint.exe", L"/x", true};
    struct Case {
        const char* what;
        // Left empty, it means that no file exists before the save, not that an empty one does.
        std::string before;
        std::function<bool(const std::filesystem::path&)> write;
        std::string after;
    };
    // The number passed when adding is the new total, so the icon's own index is one less: a total
    // of 4 gives keys ending in _3. For that case the expected text cuts kPage1 from its first
    // icon key up to the blank line; the +2 keeps the line end of MY_NOTE and leaves out the blank
    // line, which must follow the new keys instead.
    const Case cases[] = {
        {"delete the second of three icons: the section is rewritten, hand-written keys go, a subfolder stays",
         kBackground + kPage1 + kPage2,
         [](const std::filesystem::path& f) {
             // The list comes from the reader, so the case also shows that "games\\chess.png"
             // passes through reading and saving unchanged. After the erase, the web icon moves
             // from index 2 to 1 and its keys must be renumbered.
             std::vector<IconRecord> icons = ReadDesktopConfig(f).pages[0];
             icons.erase(icons.begin() + 1);
             // The list is passed by pointer because having no list differs from having an empty
             // one: the next case passes null and expects a bare section name without even a
             // count.
             return SaveDesktopPage(f, 0, &icons);
         },
         kBackground + "[DESKTOP_1]\r\nDESKTOP_ICONTOTALNUMBER=2\r\n" +
             DesktopKeys(0, "games\\chess.png", kChessGbk, "C:\\Games\\chess.exe", "", "1") +
             DesktopKeys(1, "web.png", "Web", "http://example.com/", "", "0") + "\r\n" + kPage2},
        {"a page without a list leaves an empty section", kBackground + kPage1 + kPage2,
         [](const std::filesystem::path& f) { return SaveDesktopPage(f, 0, nullptr); },
         kBackground + "[DESKTOP_1]\r\n\r\n" + kPage2},
        {"a page the file lacks is added", kBackground,
         [&](const std::filesystem::path& f) {
             // Page index 2 must give DESKTOP_3 although the file has no DESKTOP_1 or DESKTOP_2.
             // The gap is not filled, and BACKGROUND_NUMBER stays at 2.
             const std::vector<IconRecord> icons{paint};
             return SaveDesktopPage(f, 2, &icons);
         },
         kBackground + "[DESKTOP_3]\r\nDESKTOP_ICONTOTALNUMBER=1\r\n" +
             DesktopKeys(0, "paint.png", "Paint", "C:\\paint.exe", "/x", "1")},
        {"a move across pages rewrites both sections in one save, a subfolder kept", kBackground + kPage1 + kPage2,
         [](const std::filesystem::path& f) {
             std::vector<IconRecord> from = ReadDesktopConfig(f).pages[0];
             // The moved icon has to be copied before the erase below. Afterwards from[1] would be
             // the web icon, not the mail icon.
             const std::vector<IconRecord> to{from[1]};
             from.erase(from.begin() + 1);
             // Each pair is a page index and its complete new list, and both sections must be
             // right after this one call.
             return SaveDesktopPages(f, {{0, from}, {1, to}});
         },
         kBackground + "[DESKTOP_1]\r\nDESKTOP_ICONTOTALNUMBER=2\r\n" +
             DesktopKeys(0, "games\\chess.png", kChessGbk, "C:\\Games\\chess.exe", "", "1") +
             DesktopKeys(1, "web.png", "Web", "http://example.com/", "", "0") +
             "\r\n[DESKTOP_2]\r\nDESKTOP_ICONTOTALNUMBER=1\r\n" +
             DesktopKeys(0, "mail.png", "Mail", "mail.exe", "-new", "0")},
        {"add leaves the rest of the section alone", kBackground + kPage1 + kPage2,
         [&](const std::filesystem::path& f) { return AppendDesktopIcon(f, 0, paint, 4); },
         kBackground + "[DESKTOP_1]\r\nDESKTOP_ICONTOTALNUMBER=4\r\n" +
             kPage1.substr(kPage1.find("DESKTOP_ICON_IMAGEPATH_0"),
                           kPage1.find("\r\n\r\n") + 2 - kPage1.find("DESKTOP_ICON_IMAGEPATH_0")) +
             DesktopKeys(3, "paint.png", "Paint", "C:\\paint.exe", "/x", "1") + "\r\n" + kPage2},
        {"add to an empty page", kBackground + kPage1 + kPage2,
         [&](const std::filesystem::path& f) { return AppendDesktopIcon(f, 1, paint, 1); },
         kBackground + kPage1 + "[DESKTOP_2]\r\nDESKTOP_ICONTOTALNUMBER=1\r\n" +
             DesktopKeys(0, "paint.png", "Paint", "C:\\paint.exe", "/x", "1")},
        {"start page", kBackground + kPage1 + kPage2,
         [](const std::filesystem::path& f) { return WriteStartPage(f, 0); },
         "[BACKGROUND]\r\nBACKGROUND_NUMBER=2\r\nBACKGROUND_LOGON=0\r\n" +
             kBackground.substr(kBackground.find("BACKGROUND_1")) + kPage1 + kPage2},
        {"dock rewrite", "; dock\r\n" + kDock,
         [&](const std::filesystem::path& f) {
             std::vector<IconRecord> icons = ReadDockConfig(f);
             // The caption is given as wide text and must reach the file as the bytes of
             // kChessGbk.
             icons.push_back({L"calc.png", kChess, L"calc.exe", L"", false});
             return SaveDock(f, icons);
         },
         "; dock\r\n[SHOTCUT]\r\nSHOTCUT_ICONTOTALNUMBER=2\r\n"
         "SHOTCUT_ICON_IMAGEPATH_0=sub\\note.png\r\nSHOTCUT_ICON_TEXT_0=Note\r\nSHOTCUT_ICON_EXEPATH_0=notepad.exe\r\n"
         "SHOTCUT_ICON_PARAM_0=\r\nSHOTCUT_ICON_READONLY_0=0\r\n"
         "SHOTCUT_ICON_IMAGEPATH_1=calc.png\r\nSHOTCUT_ICON_TEXT_1=" +
             kChessGbk +
             "\r\nSHOTCUT_ICON_EXEPATH_1=calc.exe\r\n"
             "SHOTCUT_ICON_PARAM_1=\r\nSHOTCUT_ICON_READONLY_1=0\r\n"},
        {"dock add", kDock, [&](const std::filesystem::path& f) { return AppendDockIcon(f, paint, 2); },
         "[SHOTCUT]\r\nSHOTCUT_ICONTOTALNUMBER=2\r\n" + kDock.substr(kDock.find("SHOTCUT_ICON_IMAGEPATH_0")) +
             "SHOTCUT_ICON_IMAGEPATH_1=paint.png\r\nSHOTCUT_ICON_TEXT_1=Paint\r\nSHOTCUT_ICON_EXEPATH_1=C:\\paint."
             "exe\r\n"
             "SHOTCUT_ICON_PARAM_1=/x\r\nSHOTCUT_ICON_READONLY_1=1\r\n"},
        {"dock into a new file", "", [&](const std::filesystem::path& f) { return SaveDock(f, {}); },
         "[SHOTCUT]\r\nSHOTCUT_ICONTOTALNUMBER=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = File("config.ini");
        // The cases share one file name. Without this, a case that starts with no file would find
        // the result of the case before it. Removing a file that is not there is no error.
        std::filesystem::remove(file);
        if (!c.before.empty())
            WriteBytes(file, c.before);
        // A failed save ends the whole test here, so later cases do not run. A wrong result in the
        // next line is only recorded and the loop goes on.
        ASSERT_TRUE(c.write(file));
        EXPECT_EQ(ReadBytes(file), c.after);
    }
}

TEST_F(ConfigWritersTest, ReadBackWhatTheyWrote)
{
    const std::filesystem::path file = File("IconConfig.ini");
    WriteBytes(file, kBackground + kPage1 + kPage2);
    std::vector<IconRecord> icons = ReadDesktopConfig(file).pages[0];
    // The checks below index into the list, so a wrong size must end the test first.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].imagePath, L"games\\chess.png");  // the subfolder is read and written as it stands
    EXPECT_EQ(icons[0].caption, kChess);
    EXPECT_TRUE(icons[0].readOnly);
    // The list is saved unchanged, so any difference found below comes from the writing or the
    // second reading.
    ASSERT_TRUE(SaveDesktopPage(file, 0, &icons));
    const std::vector<IconRecord> back = ReadDesktopConfig(file).pages[0];
    ASSERT_EQ(back.size(), icons.size());
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].imagePath, icons[i].imagePath);
        EXPECT_EQ(back[i].caption, icons[i].caption);
        EXPECT_EQ(back[i].exePath, icons[i].exePath);
        EXPECT_EQ(back[i].params, icons[i].params);
        EXPECT_EQ(back[i].readOnly, icons[i].readOnly);
    }
}

// Code page 936 has no Hangul, so this caption cannot be stored in a GBK file. The save must turn
// the file into UTF-16 with a byte order mark and carry the old GBK text over correctly, not just
// the new caption.
TEST_F(ConfigWritersTest, CaptionOutsideGbkKeepsTheWholeFile)
{
    const std::filesystem::path file = File("IconConfig.ini");
    WriteBytes(file, kBackground + kPage1 + kPage2);
    const IconRecord game{L"x\\game.png", L"\uD55C\uAE00 \u8C61\u68CB", L"game.exe", L"", false};  // Hangul
    ASSERT_TRUE(AppendDesktopIcon(file, 1, game, 1));
    // The file is opened afresh after the save, so the checks see what reached the disk.
    const IniStore ini(file);
    EXPECT_EQ(ini.GetEncoding(), IniStore::Encoding::Utf16LeBom);
    EXPECT_EQ(ini.GetString(L"DESKTOP_2", L"DESKTOP_ICON_TEXT_0"), game.caption);
    // The old caption was GBK bytes before the save. Reading it as the same two characters shows
    // that it was converted and not copied as bytes.
    EXPECT_EQ(ini.GetString(L"DESKTOP_1", L"DESKTOP_ICON_TEXT_0"), kChess);
    EXPECT_EQ(ini.GetString(L"DESKTOP_1", L"MY_NOTE"), L"written by hand");
}

class ConfigReadersTest : public test::ScratchDir {};

TEST_F(ConfigReadersTest, ReadTheDesktopAsWritten)
{
    const std::filesystem::path file = File("IconConfig.ini");
    WriteBytes(file, kBackground + kPage1 + kPage2);
    const DesktopConfig desktop = ReadDesktopConfig(file);
    EXPECT_EQ(desktop.pageCount, 2);
    // This is the value of BACKGROUND_LOGON as it stands, with nothing added or taken away;
    // WriteStartPage likewise writes 0 for page 0.
    EXPECT_EQ(desktop.startPage, 1);
    EXPECT_EQ(desktop.wallpapers, (std::vector<std::wstring>{L"bg1.jpg", L"bg2.jpg"}));
    ASSERT_EQ(desktop.pages.size(), 2u);
    const std::vector<IconRecord> page1{{L"games\\chess.png", kChess, L"C:\\Games\\chess.exe", L"", true},
                                        {L"mail.png", L"Mail", L"mail.exe", L"-new", false},
                                        {L"web.png", L"Web", L"http://example.com/", L"", false}};
    EXPECT_EQ(desktop.pages[0], page1);
    // A page with a count of zero still takes its place in the list, so page indexes keep matching
    // the section numbers.
    EXPECT_TRUE(desktop.pages[1].empty());

    WriteBytes(File("ShotCutConfig.ini"), kDock);
    const std::vector<IconRecord> dock{{L"sub\\note.png", L"Note", L"notepad.exe", L"", false}};
    EXPECT_EQ(ReadDockConfig(File("ShotCutConfig.ini")), dock);
}

// A count written by hand that the keys do not back: reading stops at the
// first empty value, which start-up cannot load, and keeps it.
TEST_F(ConfigReadersTest, StopAtTheFirstValueNoLoadGetsPast)
{
    struct Case {
        const char* what;
        std::string file;
        // One entry per page expected, so its length is also the expected number of pages.
        std::vector<size_t> iconsPerPage;
        // Counts the empty name at which reading stopped, if it stopped at a wallpaper.
        size_t wallpapers;
    };
    // Pages are read in turn, wallpaper first and then icons. With the huge page count, a.jpg is
    // read, BACKGROUND_2 is empty and is kept, and reading stops: two wallpapers but one page.
    // With the huge icon count, x.png and one empty icon are kept and reading stops inside page 1,
    // so b.jpg is not reached although its key exists.
    const Case cases[] = {
        {"huge page count", "[BACKGROUND]\r\nBACKGROUND_NUMBER=2000000000\r\nBACKGROUND_1=a.jpg\r\n", {0}, 2},
        {"huge icon count",
         "[BACKGROUND]\r\nBACKGROUND_NUMBER=2\r\nBACKGROUND_1=a.jpg\r\nBACKGROUND_2=b.jpg\r\n"
         "[DESKTOP_1]\r\nDESKTOP_ICONTOTALNUMBER=2000000000\r\nDESKTOP_ICON_IMAGEPATH_0=x.png\r\n",
         {2},
         1},
        {"missing section",
         "[BACKGROUND]\r\nBACKGROUND_NUMBER=2\r\nBACKGROUND_1=a.jpg\r\nBACKGROUND_2=b.jpg\r\n",
         {0, 0},
         2},
        {"negative count", "[BACKGROUND]\r\nBACKGROUND_NUMBER=-3\r\nBACKGROUND_1=a.jpg\r\n", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File("IconConfig.ini"), c.file);
        const DesktopConfig desktop = ReadDesktopConfig(File("IconConfig.ini"));
        ASSERT_EQ(desktop.wallpapers.size(), c.wallpapers);
        ASSERT_EQ(desktop.pages.size(), c.iconsPerPage.size());
        for (size_t p = 0; p < c.iconsPerPage.size(); ++p)
            EXPECT_EQ(desktop.pages[p].size(), c.iconsPerPage[p]) << p;
        // More wallpapers than pages means that reading stopped at a wallpaper, before its page
        // was begun. The last name must then be the empty one.
        if (desktop.wallpapers.size() > desktop.pages.size()) {
            EXPECT_TRUE(desktop.wallpapers.back().empty());
        }
    }
    WriteBytes(File("ShotCutConfig.ini"), "[SHOTCUT]\r\nSHOTCUT_ICONTOTALNUMBER=2000000000\r\n");
    // Not even the first picture is named, so one empty icon is kept and the count of two thousand
    // million is not followed.
    EXPECT_EQ(ReadDockConfig(File("ShotCutConfig.ini")).size(), 1u);
}

// Each case is read twice from the same store: first as start-up does, stopping at the first empty
// name, then allowing up to 8 empty names.
TEST_F(ConfigReadersTest, SayWhereStartUpStopsAndLookPastItOnlyAsFarAsTheKeys)
{
    using W = ReadStop::Why;
    struct Case {
        const char* what;
        std::string file;
        W why;
        // Both count from 0, and -1 means that the value does not apply. The wallpaper of page 1
        // is therefore key BACKGROUND_2.
        int page, index;
        const wchar_t* key;
        std::vector<size_t> iconsPerPage;  // read when looking past up to 8 empty names
    };
    const std::string two = "[BACKGROUND]\r\nBACKGROUND_NUMBER=2\r\nBACKGROUND_1=a.jpg\r\nBACKGROUND_2=b.jpg\r\n";
    // In the icon case, page 1 has a picture for icon 0 and a caption for icon 2, so start-up
    // stops at icon 1. Looking past it ends at index 2, the last with a key, which gives 3 icons
    // and not 999999999. In the last case the only wallpaper key is too far away: the 8 empty
    // names are used up first, leaving 8 pages without icons.
    const Case cases[] = {
        {"complete", two, W::None, -1, -1, L"", {0, 0}},
        {"no pages", "[BACKGROUND]\r\nBACKGROUND_1=a.jpg\r\n", W::NoPages, -1, -1, L"BACKGROUND_NUMBER", {}},
        {"gap in the wallpapers",
         "[BACKGROUND]\r\nBACKGROUND_NUMBER=3\r\nBACKGROUND_1=a.jpg\r\nBACKGROUND_3=c.jpg\r\n",
         W::NoWallpaper,
         1,
         -1,
         L"BACKGROUND_2",
         {0, 0, 0}},
        {"gap in the icons, keys beyond it, a huge count",
         two + "[DESKTOP_2]\r\nDESKTOP_ICONTOTALNUMBER=999999999\r\nDESKTOP_ICON_IMAGEPATH_0=a.png\r\n"
               "DESKTOP_ICON_TEXT_2=x\r\n",
         W::NoIconPicture,
         1,
         1,
         L"DESKTOP_ICON_IMAGEPATH_1",
         {0, 3}},
        {"huge page count with one far key",
         "[BACKGROUND]\r\nBACKGROUND_NUMBER=999999999\r\nBACKGROUND_999999999=a.jpg\r\n", W::NoWallpaper, 0, -1,
         L"BACKGROUND_1", std::vector<size_t>(8, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IniStore ini = IniStore::FromBytes(c.file);
        const DesktopConfig atStart = ReadDesktopConfig(ini);
        EXPECT_EQ(atStart.stop.why, c.why);
        EXPECT_EQ(atStart.stop.page, c.page);
        EXPECT_EQ(atStart.stop.index, c.index);
        EXPECT_EQ(atStart.stop.key, c.key);
        const DesktopConfig past = ReadDesktopConfig(ini, ReadOptions{8});
        // Reading further must not move the reported stop: it still names the first key that
        // start-up cannot get past.
        EXPECT_EQ(past.stop.key, c.key);
        std::vector<size_t> sizes;
        for (const auto& page : past.pages)
            sizes.push_back(page.size());
        EXPECT_EQ(sizes, c.iconsPerPage);
    }
    ReadStop stop;
    ReadDockConfig(IniStore::FromBytes("[SHOTCUT]\r\nSHOTCUT_ICONTOTALNUMBER=2\r\nSHOTCUT_ICON_IMAGEPATH_1=a.png\r\n"),
                   &stop);
    EXPECT_EQ(stop.why, W::NoIconPicture);
    // Icon 1 has a picture, but icon 0 is reached first and has none.
    EXPECT_EQ(stop.index, 0);
    EXPECT_EQ(stop.section, L"SHOTCUT");
}

TEST_F(ConfigReadersTest, ReadTheSearchRectangles)
{
    // All eight numbers differ, so a mix-up between two sides or between the two rectangles would
    // show.
    WriteBytes(File("search.ini"),
               "[GOOGLESEARCH]\r\nGOOGLESEARCH_LEFT=10\r\nGOOGLESEARCH_TOP=20\r\n"
               "GOOGLESEARCH_RIGHT=300\r\nGOOGLESEARCH_BOTTOM=44\r\n"
               "GOOGLESEARCH_PICTURE_LEFT=5\r\nGOOGLESEARCH_PICTURE_TOP=15\r\n"
               "GOOGLESEARCH_PICTURE_RIGHT=310\r\nGOOGLESEARCH_PICTURE_BOTTOM=50\r\n");
    const SearchConfig search = ReadSearchConfig(File("search.ini"));
    EXPECT_EQ(search.edit, (Rect{10, 20, 300, 44}));
    EXPECT_EQ(search.picture, (Rect{5, 15, 310, 50}));
    // A file that does not exist is no error here; both rectangles come back with their default
    // values.
    const SearchConfig none = ReadSearchConfig(File("missing.ini"));
    EXPECT_EQ(none.edit, Rect{});
    EXPECT_EQ(none.picture, Rect{});
}

TEST(LoadOrderTest, NamesEveryLoadInStartUpOrderWithItsMessage)
{
    // The expected paths below show which folder serves what: the second holds wallpapers and
    // shared pictures, the third dock icons and the fourth desktop icons. Each ends in a
    // backslash, and the file name follows it directly.
    const Folders folders{L"C:\\L\\", L"C:\\L\\1024600\\", L"C:\\L\\pic\\", L"C:\\L\\desktopshotcutpic\\"};
    DesktopConfig desktop;
    desktop.pageCount = 2;
    desktop.wallpapers = {L"a.jpg", L"b.jpg"};
    desktop.pages = {{{L"sub\\x.png", L"X", L"x.exe", L"", false}, {L"y.png", L"Y", L"y.exe", L"", false}}, {}};
    // Unlike the icon messages, this one does not name the picture, so both wallpapers share the
    // same text.
    const std::wstring wallpaperFailure = L"Load background picture failed,please check the background config!";
    struct Expected {
        LoadItem item;
        int page, index;
        std::wstring path, failure;
    };
    // Each page gives its wallpaper and then its icons; page 1 has no icons and gives one step.
    // Shared pictures and dock icons belong to no page, so their page is -1, and a wallpaper has
    // no icon index.
    const std::vector<Expected> expected{
        {LoadItem::Wallpaper, 0, -1, L"C:\\L\\1024600\\a.jpg", wallpaperFailure},
        {LoadItem::DesktopIcon, 0, 0, L"C:\\L\\desktopshotcutpic\\sub\\x.png",
         L"Load C:\\L\\desktopshotcutpic\\sub\\x.png failed!"},
        {LoadItem::DesktopIcon, 0, 1, L"C:\\L\\desktopshotcutpic\\y.png",
         L"Load C:\\L\\desktopshotcutpic\\y.png failed!"},
        {LoadItem::Wallpaper, 1, -1, L"C:\\L\\1024600\\b.jpg", wallpaperFailure},
        {LoadItem::SharedPicture, -1, 0, L"C:\\L\\1024600\\titlebar.JPG", L"Load titlebar picture failed!"},
        {LoadItem::SharedPicture, -1, 8, L"C:\\L\\1024600\\googlesearch.PNG", L"Load google search bar failed!"},
        {LoadItem::DockIcon, -1, 0, L"C:\\L\\pic\\n.png", L"Load C:\\L\\pic\\n.png failed!"},
    };
    std::vector<LoadStep> steps = DesktopLoadSteps(desktop, folders);
    const std::vector<LoadStep> shared = SharedPictureSteps(folders);
    // Just the first and last of the nine are compared in full, as indexes 0 and 8, so this count
    // covers the ones between.
    ASSERT_EQ(shared.size(), 9u);
    steps.push_back(shared.front());
    steps.push_back(shared.back());
    const std::vector<LoadStep> dock = DockLoadSteps({{L"n.png", L"N", L"n.exe", L"", false}}, folders);
    // The test itself joins the three lists, in the order desktop, shared pictures, dock, to match
    // the table above.
    steps.insert(steps.end(), dock.begin(), dock.end());
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].item, expected[i].item);
        EXPECT_EQ(steps[i].page, expected[i].page);
        EXPECT_EQ(steps[i].index, expected[i].index);
        EXPECT_EQ(steps[i].path, expected[i].path);
        EXPECT_EQ(steps[i].failure, expected[i].failure);
    }

    for (const auto& [count, failure] : std::vector<std::pair<int, std::wstring>>{
             {0, L"System background config error!"}, {-1, L"System background config error!"}, {1, L""}}) {
        // Only the count changes; the two wallpapers and pages stay. The message therefore depends
        // on the count alone: 0 and -1 give the error, 1 gives no text.
        desktop.pageCount = count;
        EXPECT_EQ(DesktopConfigFailure(desktop), failure) << count;
    }
}

}  // namespace
}  // namespace lumora
