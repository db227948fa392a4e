// accprobe: asks a window of another process what a screen reader would, and
// prints the answers in UTF-8, one item a line:
//   accprobe point X Y   the item at a screen point: name, role, default action, state
//   accprobe do X Y      does the default action of the item at a screen point
//   accprobe tree CLASS  every item under the client object of the first
//                        window of that class: depth, role, name, value,
//                        state, left, top, width, height (tab-separated)
//   accprobe focus CLASS SECONDS  prints "ready", then the name of the item
//                        of the next focus event from a window of that class
// Exit code 0 on an answer, 1 otherwise.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// Converts in two passes: the first call only measures, and its size includes the terminating null
// because the input length is -1.
void Print(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // A failed conversion gives size 0; the buffer then still holds one null, and an empty line is
    // printed.
    std::string out(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    std::fputs(out.c_str(), stdout);
    std::fputs("\n", stdout);
    // Output to a pipe is buffered in blocks, so without the flush a caller waiting for "ready"
    // would see nothing until the exit.
    std::fflush(stdout);
}

// Takes over the BSTR and frees it whether or not the call succeeded; SysFreeString accepts null.
// A failed call or a null string gives empty text.
std::wstring Str(HRESULT hr, BSTR text)
{
    std::wstring s = SUCCEEDED(hr) && text ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return s;
}

VARIANT Child(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Joins role, name, value, default action, state, left, top, width and height with tabs. A text
// that cannot be read stays an empty column, so the positions of the others hold; a role or state
// that is not VT_I4 prints as -1.
std::wstring Describe(IAccessible* acc, long id)
{
    const VARIANT child = Child(id);
    BSTR text = nullptr;
    HRESULT hr = acc->get_accName(child, &text);
    const std::wstring name = Str(hr, text);
    // Str has already freed this string. Without the reset, a next call that fails without writing
    // to `text` would have it freed twice.
    text = nullptr;
    hr = acc->get_accValue(child, &text);
    const std::wstring value = Str(hr, text);
    text = nullptr;
    hr = acc->get_accDefaultAction(child, &text);
    const std::wstring action = Str(hr, text);
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    acc->get_accRole(child, &role);
    acc->get_accState(child, &state);
    long left = 0, top = 0, width = 0, height = 0;
    acc->accLocation(&left, &top, &width, &height, child);
    return std::to_wstring(role.vt == VT_I4 ? role.lVal : -1) + L"\t" + name + L"\t" + value + L"\t" + action + L"\t" +
           std::to_wstring(state.vt == VT_I4 ? state.lVal : -1) + L"\t" + std::to_wstring(left) + L"\t" +
           std::to_wstring(top) + L"\t" + std::to_wstring(width) + L"\t" + std::to_wstring(height);
}

// Goes depth first and prints an item before what lies under it. The object passed in is not
// printed itself, so its direct children carry the starting depth.
void PrintTree(IAccessible* acc, int depth)
{
    long count = 0;
    if (FAILED(acc->get_accChildCount(&count)))
        return;
    // Child ids start at 1, because 0 is CHILDID_SELF, the object itself.
    for (long i = 1; i <= count; ++i) {
        IDispatch* dispatch = nullptr;
        const HRESULT hr = acc->get_accChild(Child(i), &dispatch);
        IAccessible* child = nullptr;
        // Compares with S_OK rather than using SUCCEEDED, since S_FALSE also counts as success but
        // means that the child has no object of its own.
        if (hr == S_OK && dispatch)
            dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
        if (dispatch)
            dispatch->Release();
        // A child with its own interface describes itself and is searched further. A simple
        // element has none, so its parent describes it by id and the branch ends there.
        if (child) {
            Print(std::to_wstring(depth) + L"\t" + Describe(child, CHILDID_SELF));
            PrintTree(child, depth + 1);
            child->Release();
        } else {
            Print(std::to_wstring(depth) + L"\t" + Describe(acc, i));
        }
    }
}

// Result of the window search: the callbacks set it, and FindTop also reads it to know when to
// stop.
HWND g_found;
// Class name wanted by both the window search and OnFocus, so it has to be set before either can
// run.
const wchar_t* g_class;

BOOL CALLBACK FindChild(HWND hwnd, LPARAM)
{
    wchar_t name[128] = L"";
    GetClassNameW(hwnd, name, 128);
    if (std::wcscmp(name, g_class) == 0) {
        g_found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Tries the top-level window first and its descendants only when it does not match. FindChild's
// return value is ignored here because g_found carries the answer.
BOOL CALLBACK FindTop(HWND hwnd, LPARAM)
{
    FindChild(hwnd, 0);
    if (!g_found)
        EnumChildWindows(hwnd, FindChild, 0);
    return g_found ? FALSE : TRUE;
}

HWND FindByClass(const wchar_t* name)
{
    g_class = name;
    // A handle left from an earlier search would make FindTop stop at the first window.
    g_found = nullptr;
    EnumWindows(FindTop, 0);
    return g_found;
}

bool g_heard;

void CALLBACK OnFocus(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    wchar_t name[128] = L"";
    GetClassNameW(hwnd, name, 128);
    if (g_heard || std::wcscmp(name, g_class) != 0)
        return;
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(object), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&acc))))
        return;
    Print(Describe(acc, child));
    acc->Release();
    // Set last, so an event whose object cannot be fetched leaves the wait running for the next
    // one.
    g_heard = true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 1;
    CoInitialize(nullptr);
    const std::wstring command = argv[1];
    if ((command == L"point" || command == L"do") && argc >= 4) {
        const POINT pt{std::wcstol(argv[2], nullptr, 10), std::wcstol(argv[3], nullptr, 10)};
        IAccessible* acc = nullptr;
        VARIANT child;
        VariantInit(&child);
        if (FAILED(AccessibleObjectFromPoint(pt, &acc, &child)) || !acc)
            return 1;
        const long id = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
        // The action runs before the description, so `do` prints the item as it stands afterwards.
        // The exit code follows the action's result.
        const HRESULT hr = command == L"do" ? acc->accDoDefaultAction(Child(id)) : S_OK;
        Print(Describe(acc, id));
        acc->Release();
        return SUCCEEDED(hr) ? 0 : 1;
    }
    if (command == L"tree") {
        const HWND hwnd = FindByClass(argv[2]);
        IAccessible* acc = nullptr;
        if (!hwnd || FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                       reinterpret_cast<void**>(&acc))))
            return 1;
        PrintTree(acc, 0);
        acc->Release();
        return 0;
    }
    if (command == L"focus" && argc >= 4) {
        g_class = argv[2];
        // Hooked before "ready" is printed, so a caller that moves the focus on reading that line
        // cannot be too early.
        const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus, 0, 0,
                                                   WINEVENT_OUTOFCONTEXT);
        if (!hook)
            return 1;
        Print(L"ready");
        const DWORD end = GetTickCount() + static_cast<DWORD>(std::wcstol(argv[3], nullptr, 10)) * 1000;
        // The signed difference survives the wrap of the tick counter: with end at 0x10 and the
        // count at 0xFFFFFFF0, it gives 32 ms left.
        while (!g_heard && static_cast<LONG>(end - GetTickCount()) > 0) {
            // Out-of-context events arrive only while this thread handles messages. The limit of
            // 100 ms lets the deadline be checked even when none come.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
        }
        UnhookWinEvent(hook);
        return g_heard ? 0 : 1;
    }
    return 1;
}
