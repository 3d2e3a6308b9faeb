#pragma once

#include <QByteArray>
#include <QString>

// The Windows Cyrillic code page. The program keeps its sign names and the fetched page as
// 8-bit text in it and converts only where Qt wants Unicode.
class Cp1251
{
public:
    // Every byte gives one character: 0x98, which the code page leaves unassigned, gives U+0098
    // as it does on Windows, so no byte of a page is ever lost.
    static QString toUnicode(const QByteArray &bytes);
    // A character outside the code page becomes '?'.
    static QByteArray fromUnicode(const QString &text);
};
