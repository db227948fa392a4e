/*
 * Formats a local time as the clock's line of text and computes the rectangle it is drawn in.
 */
#include "desktop/title_strip.h"

namespace lumora {

std::wstring_view WeekdayName(int dayOfWeek)
{
    static const wchar_t* const kNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                            L"Thursday", L"Friday", L"Saturday"};
    // An out-of-range day gives an empty name, so the text keeps two spaces there.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return kNames[dayOfWeek - 1];
}

std::wstring FormatClockText(int hour, int minute, std::wstring_view dayName, int year, int month, int day)
{
    // "%02d:%02d %s %d - %02d- %02d", without the C library's wide printf,
    // whose %s differs between the platforms.
    auto two = [](int v) {
        std::wstring s = std::to_wstring(v);
        return s.size() < 2 ? L"0" + s : s;
    };
    return two(hour) + L":" + two(minute) + L" " + std::wstring(dayName) + L" " + std::to_wstring(year) + L" - " +
           two(month) + L"- " + two(day);
}

std::wstring ClockText(const LocalTime& t)
{
    // WeekdayName counts from 1, so a dayOfWeek of 0 gives Sunday.
    return FormatClockText(t.hour, t.minute, WeekdayName(t.dayOfWeek + 1), t.year, t.month, t.day);
}

Rect ClockRect(int pageWidth, int gaugeBottom)
{
    // A page 800 wide gives 250 to 550; below 300 the left edge turns negative.
    return {pageWidth / 2 - 150, 5, pageWidth / 2 + 150, gaugeBottom};
}

}  // namespace lumora
