#pragma once
// The live part of the title bar: the clock's text and where it goes.
#include <string>
#include <string_view>

#include "framework/geometry.h"
#include "home/clock.h"

namespace lumora {

// Day names of the clock by day of the week, 1 = Sunday ... 7 = Saturday.
std::wstring_view WeekdayName(int dayOfWeek);

// "09:05 Monday 2010 - 08- 05": hour 0-23, minute, day name, year, month 1-12, day.
std::wstring FormatClockText(int hour, int minute, std::wstring_view dayName, int year, int month, int day);
// The clock's text at local time `t`.
std::wstring ClockText(const LocalTime& t);

// Centred around the middle of the page, from 5 pixels down to the bottom of
// the battery gauge.
Rect ClockRect(int pageWidth, int gaugeBottom);

}  // namespace lumora
