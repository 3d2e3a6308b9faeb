#include "ForecastText.h"

#include <string_view>

namespace
{

constexpr QByteArrayView todayMarker = "<div id=\"tm_today\">";
constexpr QByteArrayView tomorrowMarker = "<div id=\"tm_tomorrow\">";
constexpr QByteArrayView paragraphEnd = "</p>";
constexpr QByteArrayView endMarker = "<div class=\"mb2\">";

// From each marker's position to where its text starts, or, for the end marker, back to
// where the second fragment stops.
constexpr qsizetype afterToday = 28;
constexpr qsizetype afterTomorrow = 31;
constexpr qsizetype afterParagraphEnd = 11;
constexpr qsizetype beforeEndMarker = 8;

} // namespace

qsizetype ForecastText::Find(QByteArrayView needle, QByteArrayView text)
{
    if (needle.isEmpty() || text.isEmpty())
        return 0;
    // The standard library's search runs on memchr and memcmp, several times faster on large
    // pages than Qt's own.
    const std::string_view haystack(text.data(), static_cast<size_t>(text.size()));
    const size_t at =
        haystack.find(std::string_view(needle.data(), static_cast<size_t>(needle.size())));
    return at == std::string_view::npos ? 0 : static_cast<qsizetype>(at) + 1;
}

QByteArray ForecastText::Cut(QByteArrayView text, qsizetype start, qsizetype count)
{
    if (text.isEmpty())
        return {};
    if (start < 1)
        start = 1;
    if (start > text.size() || count < 0)
        return {};
    return text.sliced(start - 1, std::min(count, text.size() - start + 1)).toByteArray();
}

QByteArray ForecastText::forecast(QByteArrayView page, Day day)
{
    qsizetype start = 0;
    if (day == Day::Today)
        start = Find(todayMarker, page) + afterToday;
    if (day == Day::Tomorrow)
        start = Find(tomorrowMarker, page) + afterTomorrow;
    const qsizetype paragraph = Find(paragraphEnd, page);
    const qsizetype second = paragraph + afterParagraphEnd;
    const qsizetype end = Find(endMarker, page) - beforeEndMarker;
    return Cut(page, start, paragraph - start) + ' ' + Cut(page, second, end - second);
}
