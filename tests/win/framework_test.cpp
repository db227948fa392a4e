// The window layer, the picture class and the driver binding on real windows,
// real GDI+ and the simulated driver library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "compat/tick_count64_win.h"
#include "framework/picture_win.h"
#include "framework/system_library_win.h"
#include "framework/window_win.h"
#include "input_harness.h"
#include "resource.h"
#include "status/ec_driver_win.h"
#include "win_test_util.h"

using namespace lumora;
using lumora::test::TempDir;

namespace {

// All window tests here share this one class, and CreateEx finds it by this name, so it has to be
// registered before any window is made.
const wchar_t TEST_CLASS[] = L"LumoraFrameworkTest";

// Runs once for each window test, so in one process a second registration of the same name has to
// count as success. The ASSERT leaves only this helper: after a failure the calling test goes on
// and stops at its own CreateEx check.
void RegisterTestClass()
{
    ASSERT_TRUE(CWnd::RegisterWindowClass(TEST_CLASS, CS_DBLCLKS));
}

// Notes what reaches a window and in which order. Several recorders can write their names to one
// shared list, which shows the order in which windows were asked, not only that they were.
class CRecorder : public CWnd {
public:
    std::vector<UINT> messages;
    // Not owned. Null turns the noting off; otherwise the list must outlive every message sent
    // while it is set.
    std::vector<std::wstring>* pretranslated = nullptr;
    std::wstring name;
    bool handleReturn = false;
    bool finalMessage = false;
    POINT lastDown{};
    std::wstring createTitle;

    bool PreTranslateMessage(MSG& msg) override
    {
        // The name is noted before the answer is decided, so a window that consumes the key is
        // listed as well.
        if (pretranslated && msg.message == WM_KEYDOWN)
            pretranslated->push_back(name);
        return handleReturn && msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN;
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class acts, so the list also holds WM_NCDESTROY, whose handling
        // ends the binding to the object.
        messages.push_back(msg);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    int OnCreate(CREATESTRUCTW& cs) override
    {
        // A window may be created without a title, and a std::wstring must not be built from a
        // null pointer.
        createTitle = cs.lpszName ? cs.lpszName : L"";
        return CWnd::OnCreate(cs);
    }
    void OnLButtonDown(UINT, POINT pt) override { lastDown = pt; }
    // Pinned in place: every move is dropped, then the default processing runs.
    void OnWindowPosChanging(WINDOWPOS& pos) override
    {
        // The flag is set in the message's own record, which is how the system learns of it.
        // SWP_NOSIZE is left alone, so resizing still works.
        pos.flags |= SWP_NOMOVE;
        Default();
    }
    // Only sets a flag: the recorders live on the stack, so the end of the window must not delete
    // the object.
    void PostNcDestroy() override { finalMessage = true; }
};

bool Contains(const std::vector<UINT>& v, UINT msg)
{
    for (UINT m : v)
        if (m == msg)
            return true;
    return false;
}

}  // namespace

TEST(Window, BoundFromNcCreateToNcDestroy)
{
    RegisterTestClass();
    CRecorder wnd;
    ASSERT_TRUE(wnd.CreateEx(0, TEST_CLASS, L"recorder", WS_OVERLAPPEDWINDOW, RECT{10, 10, 210, 110}, nullptr));
    // Kept apart from the object, which forgets its handle on destruction, so that the handle
    // itself can be checked at the end.
    HWND hwnd = wnd.GetSafeHwnd();
    ASSERT_NE(hwnd, nullptr);
    ASSERT_FALSE(wnd.messages.empty());
    // A window with a sizing frame gets WM_GETMINMAXINFO even before WM_NCCREATE. That message
    // comes before the object is bound and so must not be in the list.
    EXPECT_EQ(wnd.messages.front(), UINT(WM_NCCREATE));
    EXPECT_TRUE(Contains(wnd.messages, WM_CREATE));
    EXPECT_EQ(wnd.createTitle, L"recorder");
    EXPECT_EQ(CWnd::FromHandle(hwnd), &wnd);

    // A window of others is not taken for one of ours, even with USERDATA set.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, hwnd, nullptr, nullptr, nullptr);
    // The slot holds the address of a real CWnd, so FromHandle passes only if it looks at more
    // than whether the slot is filled.
    SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&wnd));
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);

    // Destruction is synchronous: WM_NCDESTROY and PostNcDestroy have run by the time this
    // returns, and no message loop is needed before the checks.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    EXPECT_EQ(wnd.messages.back(), UINT(WM_NCDESTROY));
    EXPECT_TRUE(wnd.finalMessage);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Window, TypedHandlersDecodeAndReachTheDefault)
{
    RegisterTestClass();
    // Declared outside the block so that it can still be tested after the destructor of the window
    // object has run.
    HWND hwnd;
    {
        CRecorder wnd;
        ASSERT_TRUE(wnd.CreateEx(0, TEST_CLASS, L"", WS_POPUP, RECT{40, 30, 140, 90}, nullptr));
        hwnd = wnd.GetSafeHwnd();

        // A negative coordinate checks the sign: -3 travels as the 16-bit word 0xFFFD, which would
        // come out as 65533 if it were widened without sign.
        test::InputHarness(hwnd).Press({-3, 7});
        EXPECT_EQ(wnd.lastDown.x, -3);
        EXPECT_EQ(wnd.lastDown.y, 7);

        // The handler changed the record before the default processing saw it.
        SetWindowPos(hwnd, nullptr, 300, 200, 120, 80, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rc = wnd.GetWindowRect();
        // The call asked for 300,200 but the window stays at 40,30, while its width still goes
        // from 100 to the requested 120.
        EXPECT_EQ(rc.left, 40);
        EXPECT_EQ(rc.top, 30);
        EXPECT_EQ(rc.right - rc.left, 120);

        // Unhandled messages get the window's default answer.
        SetWindowTextW(hwnd, L"abc");
        EXPECT_EQ(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0), 3);
    }
    // The object took its window with it.
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Window, PreTranslateRunsFromTheTargetUpItsParents)
{
    RegisterTestClass();
    std::vector<std::wstring> order;
    CRecorder parent, child;
    parent.name = L"parent";
    child.name = L"child";
    parent.pretranslated = child.pretranslated = &order;
    parent.handleReturn = true;
    ASSERT_TRUE(parent.CreateEx(0, TEST_CLASS, L"", WS_POPUP, RECT{0, 0, 200, 100}, nullptr));
    ASSERT_TRUE(child.CreateEx(0, TEST_CLASS, L"", WS_CHILD, RECT{0, 0, 100, 50}, parent.GetSafeHwnd(), 7));
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, child.GetSafeHwnd(), nullptr, nullptr,
                                nullptr);

    // The target is a plain EDIT with no CWnd behind it. The walk has to pass over it and go on
    // with its parents, so the first name noted is the child's.
    MSG space{edit, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_FALSE(PreTranslateChain(space));
    EXPECT_EQ(order, (std::vector<std::wstring>{L"child", L"parent"}));

    // In the loop, a handled message is not dispatched to its window.
    order.clear();
    child.messages.clear();
    // The child lets Return pass and the parent consumes it: both names are noted, but the child's
    // WindowProc must never see this key.
    PostMessageW(child.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(child.GetSafeHwnd(), WM_KEYDOWN, VK_SPACE, 0);
    // WM_QUIT is handed out only once the posted messages are used up, so both keys are handled
    // before the loop ends with code 3.
    PostQuitMessage(3);
    EXPECT_EQ(RunMessageLoop(), 3);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"child", L"parent", L"child", L"parent"}));
    int keyDowns = 0;
    for (UINT m : child.messages)
        keyDowns += m == WM_KEYDOWN;
    // Two keys were posted and four names noted, but only the space was dispatched.
    EXPECT_EQ(keyDowns, 1);
}

namespace {

// Serves both the modeless and the modal test; the flags that steer it must be set before the
// dialog is created, since OnInitDialog reads them during creation.
class CTestDialog : public CDialog {
public:
    bool boundAtInit = false;
    bool cancelAtInit = false;
    // A stock brush belongs to the system and needs no deletion.
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));

protected:
    BOOL OnInitDialog() override
    {
        boundAtInit = CWnd::FromHandle(m_hWnd) == this;
        // Posted, not sent, so that the dialog finishes its initialization first and the modal
        // loop then picks the command up.
        if (cancelAtInit)
            PostMessageW(m_hWnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Answered without the base class, to follow a plain number back to the sender.
        if (msg == WM_USER + 5)
            return 42;
        return CDialog::WindowProc(msg, wParam, lParam);
    }
    HBRUSH OnCtlColor(HDC, HWND, UINT type) override
    {
        // Only the dialog's own background gets the test brush; for the other control types the
        // default answer is passed on as the brush.
        return type == CTLCOLOR_DLG ? brush : reinterpret_cast<HBRUSH>(Default());
    }
};

}  // namespace

TEST(Dialog, ModelessFromOurTemplate)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless(IDD_ABOUTBOX, nullptr));
    HWND hwnd = dlg.GetSafeHwnd();
    // OnInitDialog runs inside the creation call, so its finding is ready without pumping
    // messages.
    EXPECT_TRUE(dlg.boundAtInit);
    EXPECT_EQ(CWnd::FromHandle(hwnd), &dlg);
    wchar_t title[64];
    GetWindowTextW(hwnd, title, 64);
    EXPECT_STREQ(title, L"关于 Lumora");
    EXPECT_NE(dlg.GetDlgItem(IDOK), nullptr);

    // Results reach the sender through DWLP_MSGRESULT, brushes directly.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 0, 0), 42);
    EXPECT_EQ(SendMessageW(hwnd, WM_CTLCOLORDLG, 0, reinterpret_cast<LPARAM>(hwnd)),
              reinterpret_cast<LRESULT>(dlg.brush));

    // Shown first, without taking the focus, so that the invisibility checked below is the work of
    // the command.
    dlg.ShowWindow(SW_SHOWNA);
    SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST(Dialog, ModalEndsWithItsCommand)
{
    CTestDialog dlg;
    // DoModal returns only when the dialog ends, so without this the test would wait for somebody
    // to close it.
    dlg.cancelAtInit = true;
    EXPECT_EQ(dlg.DoModal(IDD_ABOUTBOX, nullptr), IDCANCEL);
    EXPECT_TRUE(dlg.boundAtInit);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// ---------------------------------------------------------------- CPicture

namespace {

std::wstring Fixture(const wchar_t* name)
{
    return test::SourcePath(std::wstring(L"tests/win/fixtures/picture/") + name);
}

// Rows lie top to bottom without padding, so in a picture 4 wide the pixel 3,1 is at index 1 * 4 +
// 3 = 7. Nothing is range-checked: the picture must be loaded and the point inside it.
uint32_t At(const CPicture& pic, int x, int y)
{
    return pic.Pixels()[y * pic.Width() + x];
}

// Shift 0 is blue, 8 green, 16 red and 24 alpha. The result is signed so that two channels can be
// subtracted in either order.
int Channel(uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFF);
}

// Every channel of two pixels within `tolerance`.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    // Compared channel by channel, as a step of one in a high channel is a huge step in the whole
    // number: 0x7F007F00 and 0x80008000 are near with tolerance 1.
    for (int s = 0; s < 32; s += 8)
        if (std::abs(Channel(a, s) - Channel(b, s)) > tolerance)
            return false;
    return true;
}

}  // namespace

TEST(Picture, LoadsPngJpegAndBmp)
{
    test::EnsureGdiplus();
    struct Case {
        const wchar_t* file;
        bool loads;
        int width, height;
        bool alpha;
    };
    // A file that fails to load is expected to leave the picture null, with size 0 by 0 and no
    // alpha.
    const Case cases[] = {
        {L"alpha.png", true, 4, 2, true},
        {L"opaque.jpg", true, 8, 4, false},
        {L"opaque.bmp", true, 3, 2, false},
        {L"broken.png", false, 0, 0, false},
        {L"missing.png", false, 0, 0, false},
        // A palette with a transparent entry, and 16 bits a channel.
        {L"palette_key.png", true, 4, 2, true},
        {L"deep.png", true, 4, 2, true},
    };
    for (const Case& c : cases) {
        std::string name;
        // The trace takes narrow text; cutting each character down to a char is enough because the
        // names in the table are ASCII.
        for (const wchar_t* p = c.file; *p; ++p)
            name += static_cast<char>(*p);
        SCOPED_TRACE(name);
        CPicture pic;
        EXPECT_EQ(pic.Load(Fixture(c.file).c_str()), c.loads);
        EXPECT_EQ(pic.IsNull(), !c.loads);
        EXPECT_EQ(pic.Width(), c.width);
        EXPECT_EQ(pic.Height(), c.height);
        EXPECT_EQ(pic.HasAlpha(), c.alpha);
        // The header alone tells the size.
        SIZE size{};
        // For the files that fail, the size must still be the zeros it started with.
        EXPECT_EQ(CPicture::ReadSize(Fixture(c.file).c_str(), size), c.loads);
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
    }

    // A format whose header is not read here: the system's codecs tell.
    SIZE gif{};
    EXPECT_TRUE(CPicture::ReadSize(Fixture(L"opaque.gif").c_str(), gif));
    EXPECT_EQ(gif.cx, 3);
    EXPECT_EQ(gif.cy, 2);

    // Premultiplied BGRA; an opaque picture has alpha 255 everywhere.
    CPicture png, bmp;
    ASSERT_TRUE(png.Load(Fixture(L"alpha.png").c_str()));
    EXPECT_EQ(At(png, 0, 0), 0xFFFF0000u);
    // Full green at alpha 127 is stored multiplied: 255 * 127 / 255 = 127 = 0x7F. The tolerance
    // leaves room for rounding.
    EXPECT_TRUE(Near(At(png, 1, 0), 0x7F007F00u, 1));
    EXPECT_EQ(At(png, 2, 0), 0xFFCCCCCCu);
    // With alpha 0 every premultiplied channel is 0 too, whatever colour the file holds there.
    EXPECT_EQ(At(png, 3, 0), 0u);
    EXPECT_EQ(At(png, 0, 1), 0xFF0000FFu);
    ASSERT_TRUE(bmp.Load(Fixture(L"opaque.bmp").c_str()));
    EXPECT_EQ(At(bmp, 2, 1), 0xFF0A141Eu);
    CPicture palette, deep;
    ASSERT_TRUE(palette.Load(Fixture(L"palette_key.png").c_str()));
    EXPECT_EQ(At(palette, 3, 0), 0u);
    EXPECT_EQ(At(palette, 0, 1), 0xFF00FF00u);
    ASSERT_TRUE(deep.Load(Fixture(L"deep.png").c_str()));
    // The colour of the next pixel, 0x1020C0, at alpha 127: 16, 32 and 192 become about 8, 16 and
    // 96, or 0x08, 0x10 and 0x60.
    EXPECT_TRUE(Near(At(deep, 0, 0), 0x7F081060u, 1));
    EXPECT_EQ(At(deep, 1, 0), 0xFF1020C0u);
}

// A thread that keeps its codecs loads what a single load does, pixel for
// pixel; a file's bytes, not its name, choose the decoder.
TEST(Picture, KeptCodecsLoadTheSameOnAnotherThread)
{
    test::EnsureGdiplus();
    TempDir dir;
    ASSERT_TRUE(CopyFileW(Fixture(L"opaque.jpg").c_str(), (dir / L"jpeg.png").c_str(), FALSE));
    const std::wstring files[] = {Fixture(L"alpha.png"),       Fixture(L"opaque.jpg"), Fixture(L"opaque.bmp"),
                                  Fixture(L"palette_key.png"), Fixture(L"deep.png"),   Fixture(L"broken.png"),
                                  Fixture(L"missing.png"),     dir / L"jpeg.png"};
    constexpr size_t N = std::size(files);
    std::vector<CPicture> kept(N);
    std::vector<char> keptLoaded(N);
    // Joined at once, so the results are read below without a lock. The codecs end with the thread
    // while the pictures live on, so the pixels must not depend on them.
    std::thread([&] {
        const CPictureCodecs codecs;
        for (size_t i = 0; i < N; ++i)
            keptLoaded[i] = kept[i].Load(files[i].c_str(), codecs);
    }).join();

    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(i);
        CPicture single;
        EXPECT_EQ(keptLoaded[i] != 0, single.Load(files[i].c_str()));
        // The sizes have to stop the test when they differ: the comparison below reads as many
        // pixels from the kept picture as the single one has.
        ASSERT_EQ(kept[i].Width(), single.Width());
        ASSERT_EQ(kept[i].Height(), single.Height());
        EXPECT_EQ(kept[i].HasAlpha(), single.HasAlpha());
        const size_t count = static_cast<size_t>(single.Width()) * static_cast<size_t>(single.Height());
        // Files that do not load have a count of 0 and no pixels to compare.
        EXPECT_TRUE(count == 0 || std::equal(single.Pixels(), single.Pixels() + count, kept[i].Pixels()));
    }
    // The JPEG under a .png name: its real width and the lack of alpha show that it was decoded by
    // content.
    EXPECT_EQ(kept[N - 1].Width(), 8);
    EXPECT_FALSE(kept[N - 1].HasAlpha());
}

TEST(Picture, SavedPngLoadsBackWithTheSamePixels)
{
    test::EnsureGdiplus();
    TempDir dir;
    const std::wstring out = dir / L"out.png";

    CPicture alpha;
    ASSERT_TRUE(alpha.Load(Fixture(L"alpha.png").c_str()));
    ASSERT_TRUE(alpha.SavePng(out.c_str()));
    CPicture back;
    ASSERT_TRUE(back.Load(out.c_str()));
    ASSERT_EQ(back.Width(), 4);
    ASSERT_EQ(back.Height(), 2);
    EXPECT_TRUE(back.HasAlpha());
    // PNG keeps colours unmultiplied, so saving divides by alpha and loading multiplies again;
    // each channel may be off by one from rounding.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(Near(At(back, x, y), At(alpha, x, y), 1)) << x << "," << y;

    // An opaque picture stays opaque and exact, and replaces the earlier file.
    CPicture grey;
    ASSERT_TRUE(grey.Create(5, 3, RGB(204, 204, 204)));
    // Index 4 in a picture 5 wide is the last pixel of the top row, read back below as 4,0.
    grey.Pixels()[4] = 0xFF112233u;
    ASSERT_TRUE(grey.SavePng(out.c_str()));
    ASSERT_TRUE(back.Load(out.c_str()));
    EXPECT_EQ(back.Width(), 5);
    // The same object held a picture with alpha before, so a load must also reset that state.
    EXPECT_FALSE(back.HasAlpha());
    EXPECT_EQ(At(back, 0, 0), 0xFFCCCCCCu);
    EXPECT_EQ(At(back, 4, 0), 0xFF112233u);

    CPicture empty;
    EXPECT_FALSE(empty.SavePng((dir / L"empty.png").c_str()));
}

TEST(Picture, DrawBlendsAlphaAndStretchesOpaque)
{
    test::EnsureGdiplus();
    CPicture target, alpha, opaque;
    ASSERT_TRUE(target.Create(8, 6, RGB(255, 255, 255)));
    ASSERT_TRUE(alpha.Load(Fixture(L"alpha.png").c_str()));
    ASSERT_TRUE(opaque.Load(Fixture(L"opaque.bmp").c_str()));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target.Bitmap());
    EXPECT_TRUE(alpha.Draw(dc, 0, 0));
    // Doubles the 3 by 2 picture to 6 by 4, in rows 2 to 5 of the target.
    EXPECT_TRUE(opaque.Draw(dc, RECT{0, 2, 6, 6}, RECT{0, 0, 3, 2}));
    // GDI may hold drawing calls back in a batch; the pixels are read straight from memory below,
    // so the batch has to be carried out first.
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);

    // The alpha byte is masked off because plain GDI drawing does not keep it meaningful.
    EXPECT_EQ(At(target, 0, 0) & 0xFFFFFF, 0xFF0000u);
    // White shows through with 255 - 127 = 128 = 0x80 in each channel, and the stored green of 127
    // brings green back to 255.
    EXPECT_TRUE(Near(At(target, 1, 0) & 0xFFFFFF, 0x80FF80u, 2));  // half green over white
    EXPECT_EQ(At(target, 3, 0) & 0xFFFFFF, 0xFFFFFFu);             // transparent
    for (int y = 2; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(At(target, x, y) & 0xFFFFFF, 0x0A141Eu) << x << "," << y;
    // The first column right of the stretched area must be untouched.
    EXPECT_EQ(At(target, 6, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Picture, AttachTakesABitmapOver)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 6, 4);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH fill = CreateSolidBrush(RGB(255, 99, 23));
    RECT all{0, 0, 6, 4};
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    // The bitmap has to leave this DC before Attach: while it is selected it can neither be
    // selected into another DC nor be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    CPicture pic;
    ASSERT_TRUE(pic.Attach(bitmap));
    EXPECT_EQ(pic.Width(), 6);
    EXPECT_EQ(pic.Height(), 4);
    EXPECT_FALSE(pic.HasAlpha());
    // 255, 99 and 23 are FF, 63 and 17 in hex. RGB() keeps red in the low byte while the picture
    // keeps it above green, so swapped channels would show here.
    EXPECT_EQ(At(pic, 5, 3), 0xFFFF6317u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);  // the picture deleted the original
}

// ---------------------------------------------------------------- CEcDriver

namespace {

// Read as binary, so carriage returns stay in the text and the caller strips them. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::wstring& path)
{
    std::ifstream f(std::filesystem::path(path), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(EcDriver, ReadsAndWritesTheSimulatedRegisters)
{
    TempDir dir;
    // The driver keeps its registers in a file beside itself, so a copy in a temporary folder
    // gives this test a set of its own.
    ASSERT_TRUE(CopyFileW((test::ProgramFolder() + L"ecdriver.dll").c_str(), (dir / L"ecdriver.dll").c_str(), FALSE));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the driver is loaded.
    std::ofstream(std::filesystem::path(dir / L"ecdriver.regs")) << "F421=0046\nFC29=0000\n";

    CEcDriver ec;
    ASSERT_EQ(ec.Load((dir / L"ecdriver.dll").c_str()), CEcDriver::LoadResult::Loaded);
    EXPECT_EQ(ec.Read(EC_BRIGHTNESS), 0x46);
    EXPECT_EQ(ec.Read(EC_3G_CONTROL), 0);  // no line: 0
    SetEcBits(ec, EC_WLAN_CONTROL, 0x08, true);
    ec.Write(EC_3G_CONTROL, 0x90);
    EXPECT_EQ(ec.Read(EC_WLAN_CONTROL), 0x08);
    std::string regs = ReadFile(dir / L"ecdriver.regs");
    regs.erase(std::remove(regs.begin(), regs.end(), '\r'), regs.end());
    // Registers already listed change in their place, and one written for the first time gets a
    // new line at the end.
    EXPECT_EQ(regs, "F421=0046\nFC29=0008\nFC27=0090\n");

    ec.Free();
    EXPECT_FALSE(ec.IsLoaded());
    EXPECT_EQ(ec.Read(EC_BRIGHTNESS), 0);
}

TEST(EcDriver, ALibraryWithoutAnExportCountsAsMissing)
{
    TempDir dir;
    ASSERT_TRUE(
        CopyFileW((test::ProgramFolder() + L"ecdriver_nowrite.dll").c_str(), (dir / L"ecdriver.dll").c_str(), FALSE));
    CEcDriver ec;
    // The file is there and loads, but one missing function is enough to refuse it, and the result
    // differs from that of a missing file below.
    EXPECT_EQ(ec.Load((dir / L"ecdriver.dll").c_str()), CEcDriver::LoadResult::ExportMissing);
    EXPECT_FALSE(ec.IsLoaded());
    ec.Write(EC_BRIGHTNESS, 50);  // harmless without a driver
    EXPECT_EQ(ec.Read(EC_BRIGHTNESS), 0);
    EXPECT_EQ(ec.Load((dir / L"no-such-driver.dll").c_str()), CEcDriver::LoadResult::LibraryMissing);
}

TEST(SystemLibrary, ComesFromTheSystemFolderOnly)
{
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    HMODULE shell = LoadSystemLibrary(L"shell32.dll");
    ASSERT_NE(shell, nullptr);
    wchar_t loaded[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(shell, loaded, MAX_PATH), 0u);
    // Compares only the folder part, ignoring case, since Windows may spell the same path with
    // different capitals.
    EXPECT_EQ(_wcsnicmp(loaded, system, wcslen(system)), 0) << loaded;
    EXPECT_NE(SystemFunction<decltype(&::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW"), nullptr);

    // The simulated driver lies beside this program, where a plain load finds it.
    ASSERT_EQ(GetFileAttributesW((test::ProgramFolder() + L"ecdriver.dll").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(LoadSystemLibrary(L"ecdriver.dll"), nullptr);
    EXPECT_EQ(SystemFunction<void (*)()>(L"shell32.dll", "NoSuchFunction"), nullptr);
    // A name of MAX_PATH characters leaves no room for the folder before it; the answer has to be
    // null, not a load by a shortened path.
    EXPECT_EQ(LoadSystemLibrary(std::wstring(MAX_PATH, L'a').c_str()), nullptr);
}

TEST(TickCount64, FallsBackToTheWidenedCountWhereTheSystemLacksIt)
{
    // Kernel32 of every supported x86_64 system has it; user32 stands for XP's kernel32.
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    EXPECT_EQ(reinterpret_cast<void*>(TickCount64Of(kernel)),
              reinterpret_cast<void*>(GetProcAddress(kernel, "GetTickCount64")));
    // user32 does not export GetTickCount64, so the lookup fails on a real module; a null module
    // must lead to the same fallback.
    const TickCount64Fn fallback = TickCount64Of(GetModuleHandleW(L"user32.dll"));
    ASSERT_EQ(fallback, &WidenedTickCount);
    EXPECT_EQ(TickCount64Of(nullptr), &WidenedTickCount);

    // The same clock as the system's, and never backwards.
    const DWORD before = GetTickCount();
    const ULONGLONG first = fallback();
    const ULONGLONG second = fallback();
    const DWORD after = GetTickCount();
    EXPECT_GE(static_cast<DWORD>(first), before);
    EXPECT_LE(static_cast<DWORD>(second), after);
    // Compared in full 64 bits, so the widened upper half is covered as well as the low one.
    EXPECT_GE(second, first);
}
