#pragma once

#include <QByteArray>

// The prediction pages of the stand-in horoscope service, in windows-1251, laid out as the
// real service lays them out: the day's start marker, nine bytes, the first paragraph, its
// end and seven bytes, the second paragraph, eight bytes, and the end marker.
class ForecastPages
{
public:
    // slug: "aries" to "pisces"; day: "today" or "tomorrow". Nothing for anything else.
    static QByteArray page(const QByteArray &slug, const QByteArray &day);
    // The two paragraphs of that page joined by one space: what the program shows for it.
    static QByteArray forecast(const QByteArray &slug, const QByteArray &day);
};
