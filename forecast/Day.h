#pragma once

// The day the two day buttons choose. Both are looked at in order and the later one wins, so
// with both checked it is tomorrow; with neither, none.
enum class Day { None, Today, Tomorrow };

inline Day checkedDay(bool todayChecked, bool tomorrowChecked)
{
    Day day = Day::None;
    if (todayChecked)
        day = Day::Today;
    if (tomorrowChecked)
        day = Day::Tomorrow;
    return day;
}
