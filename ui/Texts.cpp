/*
 * Decodes a page's bytes and brings its line breaks to LF.
 */
#include "Texts.h"

#include "platform/text/Cp1251.h"

QString Texts::memoText(const QByteArray &bytes)
{
    QString text = Cp1251::toUnicode(bytes);
    // Pairs go first, or each would turn into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
