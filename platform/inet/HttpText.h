#pragma once

#include <QByteArrayView>

// The blanks of HTTP header fields: spaces and horizontal tabs.
namespace HttpText
{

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

} // namespace HttpText
