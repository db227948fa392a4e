/*
 * Three independent helpers that keep no state: one opens the message filter, one recognises a
 * mouse left slowed, one parses a profile value.
 */
#include "hooklib/host_rules.h"

#include <climits>

namespace tapwire {

void LetNotificationsThrough(IMessageFilter& filter)
{
    // With neither filter present, nothing is called.
    if (filter.HasWindowFilter())
        filter.AllowForWindow(MSG_COPY);
    else if (filter.HasProcessFilter())
        filter.AllowForProcess(MSG_COPY);
}

bool MouseLeftSlowed(bool saved, const MouseValues& live)
{
    return !saved && live == MOUSE_SLOWED;
}

int ProfileMouseValue(const wchar_t* text, int fallback)
{
    if (!text)
        return fallback;
    while (*text == L' ')
        ++text;
    bool negative = false;
    if (*text == L'-' || *text == L'+')
        negative = *text++ == L'-';
    if (*text < L'0' || *text > L'9')
        return fallback;
    long long value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + (*text - L'0');
        // Tested after each digit, so the sum cannot overflow and the negation fits an int;
        // "-2147483648" therefore yields the fallback too.
        if (value > INT_MAX)
            return fallback;
    }
    while (*text == L' ')
        ++text;
    if (*text)
        return fallback;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace tapwire
