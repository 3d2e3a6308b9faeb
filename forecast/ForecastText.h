#pragma once

#include "Day.h"

#include <QByteArray>
#include <QByteArrayView>

// Cutting the forecast out of a prediction page at its fixed markers and offsets. Positions
// are 1-based byte positions, as the page's layout was measured.
class ForecastText
{
public:
    // The position of the first occurrence of needle in text; 0 when there is none, or when
    // either is empty.
    static qsizetype Find(QByteArrayView needle, QByteArrayView text);
    // count bytes of text from position start, clamped in this order: an empty text gives
    // nothing; a start below 1 becomes 1 (count stays); a start past the end gives nothing;
    // a negative count gives nothing; a count past the end stops at the end.
    static QByteArray Cut(QByteArrayView text, qsizetype start, qsizetype count);
    // The first paragraph of the day and the second one after it, joined by one space. The
    // first fragment starts after the start marker of the day (at the page's start for no
    // day); the paragraph end and the end marker are searched from the start of the page.
    static QByteArray forecast(QByteArrayView page, Day day);
};
