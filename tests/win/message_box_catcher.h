#pragma once
// Answers the message boxes a test provokes: while the object lives, every
// message box (or other dialog) that this thread shows is read and closed
// with its default button, from a timer that runs inside the box's own loop.
#include <windows.h>

#include <string>
#include <vector>

namespace lumora::test {

struct CaughtBox {
    std::wstring caption;
    std::wstring text;
};

class MessageBoxCatcher {
public:
    MessageBoxCatcher()
    {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 30, &MessageBoxCatcher::OnTimer);
    }
    ~MessageBoxCatcher()
    {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtBox>& Boxes() const { return m_boxes; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_current)
            EnumThreadWindows(GetCurrentThreadId(), &MessageBoxCatcher::OnWindow, 0);
    }
    static BOOL CALLBACK OnWindow(HWND hwnd, LPARAM)
    {
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        // A message box has a static text with the id 0xFFFF; our own dialogs have none.
        HWND text = GetDlgItem(hwnd, 0xFFFF);
        if (std::wstring(cls) != L"#32770" || !IsWindowVisible(hwnd) || !text)
            return TRUE;
        CaughtBox box;
        wchar_t buffer[1024] = {};
        GetWindowTextW(hwnd, buffer, 1024);
        box.caption = buffer;
        GetWindowTextW(text, buffer, 1024);
        box.text = buffer;
        s_current->m_boxes.push_back(box);
        // IDOK for an OK box; a box without one takes IDCANCEL.
        PostMessageW(hwnd, WM_COMMAND, GetDlgItem(hwnd, IDOK) ? IDOK : IDCANCEL, 0);
        ShowWindow(hwnd, SW_HIDE);
        return TRUE;
    }

    static inline MessageBoxCatcher* s_current = nullptr;
    UINT_PTR m_timer = 0;
    std::vector<CaughtBox> m_boxes;
};

}  // namespace lumora::test
