/*
 * Reads a cookie's date by splitting it at delimiters and giving each token to the first of time,
 * day, month and year that is still open and accepts it. The parts may therefore come in varied
 * order, and tokens that fit nothing, such as a weekday or a zone, are passed over. The checks on
 * ranges and the calendar come last, and the result is in seconds since 1970 UTC, negative before
 * then.
 */
#include "CookieDate.h"

#include "platform/inet/rules/HttpText.h"

#include <QDate>
#include <QList>

namespace
{

bool isDelimiter(unsigned char c)
{
    // The colon, 0x3A, falls between two ranges and is no delimiter, so 08:49:37 stays one token.
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) ||
           (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

using HttpText::isDigit;

QList<QByteArrayView> tokens(QByteArrayView text)
{
    QList<QByteArrayView> out;
    qsizetype start = -1;
    // Goes one step past the end so that a token reaching the end is closed too; the size is
    // tested before text[i] is read.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool delimiter = i == text.size() || isDelimiter(static_cast<unsigned char>(text[i]));
        if (!delimiter && start < 0)
            start = i;
        if (delimiter && start >= 0) {
            out.append(text.sliced(start, i - start));
            start = -1;
        }
    }
    return out;
}

// min to max digits at the start, followed by nothing or a non-digit.
std::optional<int> leadingNumber(QByteArrayView token, int minDigits, int maxDigits)
{
    int digits = 0;
    int value = 0;
    while (digits < token.size() && isDigit(token[digits])) {
        // One digit too many refuses the token: 1994 is no day of at most two digits, and so
        // remains free to be the year.
        if (digits == maxDigits)
            return std::nullopt;
        value = value * 10 + (token[digits] - '0');
        ++digits;
    }
    if (digits < minDigits)
        return std::nullopt;
    return value;
}

struct Time {
    int hour, minute, second;
};

// 1*2DIGIT ":" 1*2DIGIT ":" 1*2DIGIT, then anything that is not a digit.
std::optional<Time> parseTime(QByteArrayView token)
{
    int parts[3] = {0, 0, 0};
    qsizetype at = 0;
    for (int part = 0; part < 3; ++part) {
        int digits = 0;
        while (at < token.size() && isDigit(token[at]) && digits < 2) {
            parts[part] = parts[part] * 10 + (token[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        if (part < 2) {
            if (at >= token.size() || token[at] != ':')
                return std::nullopt;
            ++at;
        }
    }
    // Refuses a third digit in the seconds; in the hour or minute it already fails as a missing
    // colon.
    if (at < token.size() && isDigit(token[at]))
        return std::nullopt;
    return Time{parts[0], parts[1], parts[2]};
}

std::optional<int> parseMonth(QByteArrayView token)
{
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3)
        return std::nullopt;
    for (int i = 0; i < 12; ++i) {
        // Only the first three letters count, so November is read as nov.
        if (HttpText::equalsIgnoringCase(token.first(3), months[i]))
            return i + 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> CookieDate::parse(QByteArrayView text)
{
    std::optional<Time> time;
    std::optional<int> day, month, year;
    for (const QByteArrayView token : tokens(text)) {
        // A part that does not match stays empty and open for a later token. In "Sun, 06 Nov 1994
        // 08:49:37 GMT", Sun fits nothing, 06 is the day, and 1994, with day and month taken, the
        // year.
        if (!time && (time = parseTime(token)))
            continue;
        if (!day && (day = leadingNumber(token, 1, 2)))
            continue;
        if (!month && (month = parseMonth(token)))
            continue;
        if (!year)
            year = leadingNumber(token, 2, 4);
    }
    if (!time || !day || !month || !year)
        return std::nullopt;
    // Two-digit years are completed: 94 becomes 1994 and 24 becomes 2024.
    if (*year >= 70 && *year <= 99)
        *year += 1900;
    else if (*year >= 0 && *year <= 69)
        *year += 2000;
    if (*day < 1 || *day > 31 || *year < 1601 || time->hour > 23 || time->minute > 59 ||
        time->second > 59)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    // Catches days the range test lets through, such as 30 February.
    if (!date.isValid())
        return std::nullopt;
    const qint64 days = QDate(1970, 1, 1).daysTo(date);
    // For 6 November 1994, 08:49:37, this is 9075 days and 31777 seconds: 784111777.
    return days * 86400 + qint64{time->hour} * 3600 + qint64{time->minute} * 60 + time->second;
}
