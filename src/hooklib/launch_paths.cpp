/*
 * Builds the path a hot key starts, in fixed buffers and without allocating. OskPath relies on
 * JoinPath, which leaves the buffer empty when it fails, so an empty result means there is nothing
 * to start. BrowserPath trims and checks the registered text before copying it, and otherwise
 * returns the plain name, so its result is never empty.
 */
#include "hooklib/launch_paths.h"

namespace tapwire {

namespace {

constexpr wchar_t BROWSER_NAME[] = L"IEXPLORE";

size_t Length(const wchar_t* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

bool IsAbsolute(const wchar_t* path, size_t n)
{
    const wchar_t c = n ? path[0] : L'\0';
    const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
    // The separator is required, so the drive-relative "C:foo" is refused.
    const bool drive = n >= 3 && letter && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    const bool unc = n >= 3 && path[0] == L'\\' && path[1] == L'\\';
    return drive || unc;
}

// The caller keeps n below LAUNCH_PATH_CAPACITY, because the terminator is written at index n.
void Copy(const wchar_t* text, size_t n, LaunchPath& out)
{
    for (size_t i = 0; i < n; ++i)
        out.szText[i] = text[i];
    out.szText[n] = L'\0';
}

}  // namespace

bool JoinPath(const wchar_t* dir, const wchar_t* tail, wchar_t* out, size_t capacity)
{
    if (capacity == 0)
        return false;
    out[0] = L'\0';
    const size_t nDir = dir ? Length(dir) : 0;
    if (nDir == 0)
        return false;
    const bool slash = dir[nDir - 1] == L'\\' || dir[nDir - 1] == L'/';
    const size_t nTail = Length(tail);
    const size_t total = nDir + (slash ? 0 : 1) + nTail;
    // Equality fails too, since the terminator needs a place: "C:\Windows" and "Sysnative\osk.exe"
    // make 10 + 1 + 17 = 28 and need a capacity of 29.
    if (total >= capacity)
        return false;
    size_t i = 0;
    for (size_t k = 0; k < nDir; ++k)
        out[i++] = dir[k];
    if (!slash)
        out[i++] = L'\\';
    for (size_t k = 0; k < nTail; ++k)
        out[i++] = tail[k];
    out[i] = L'\0';
    return true;
}

LaunchPath OskPath(bool wow64, const wchar_t* systemDir, const wchar_t* windowsDir)
{
    LaunchPath path;
    // The result of JoinPath can be ignored: on failure the path is left empty, which the caller
    // can test.
    if (wow64)
        JoinPath(windowsDir, L"Sysnative\\osk.exe", path.szText, LAUNCH_PATH_CAPACITY);
    else
        JoinPath(systemDir, L"osk.exe", path.szText, LAUNCH_PATH_CAPACITY);
    return path;
}

LaunchPath BrowserPath(const wchar_t* registered)
{
    LaunchPath path;
    if (registered) {
        const wchar_t* first = registered;
        while (IsBlank(*first))
            ++first;
        size_t n = Length(first);
        while (n && IsBlank(first[n - 1]))
            --n;
        // The value is often written with quotes round a path with spaces.
        if (n >= 2 && first[0] == L'"' && first[n - 1] == L'"') {
            ++first;
            n -= 2;
        }
        bool quote = false;
        for (size_t i = 0; i < n; ++i)
            quote = quote || first[i] == L'"';
        // A quote still inside, as in "C:\a.exe" -x, means the text is more than a path, so the
        // plain name is used. Blank text ends with n at 0 and fails IsAbsolute.
        if (!quote && n < LAUNCH_PATH_CAPACITY && IsAbsolute(first, n)) {
            Copy(first, n, path);
            return path;
        }
    }
    Copy(BROWSER_NAME, Length(BROWSER_NAME), path);
    return path;
}

}  // namespace tapwire
