#pragma once

#include <QByteArrayView>

#include <optional>

// The small text rules the HTTP client's parts share: the blanks of header fields, the letter
// case of names, and numbers written in digits.
namespace HttpText
{

// The blanks of header fields: spaces and horizontal tabs.
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline QByteArrayView trimBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Names of fields, attributes, codings and months match in any letter case.
inline bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The value of digits in base 10 or 16: nothing unless there is at least one digit, every
// character is one, and there are at most maxDigits of them.
std::optional<quint64> number(QByteArrayView digits, int base, qsizetype maxDigits);

} // namespace HttpText
