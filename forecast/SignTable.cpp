/*
 * Keeps the signs in one table and matches the list's text against it. Names are converted to
 * windows-1251 first, so that walk can compare them with the list's bytes directly.
 */
#include "SignTable.h"

#include "platform/text/Cp1251.h"

namespace
{

SignRow row(int position, const QString &name, const char *slug, int pictureSlot)
{
    return {position, Cp1251::fromUnicode(name), QByteArray(slug), pictureSlot};
}

} // namespace

const std::array<SignRow, 12> &SignTable::rows()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::array<SignRow, 12> table = {
        row(1, QStringLiteral("Овен"), "aries", 1),
        row(2, QStringLiteral("Телец"), "taurus", 5),
        row(3, QStringLiteral("Близнецы"), "gemini", 9),
        row(4, QStringLiteral("Рак"), "cancer", 11),
        row(5, QStringLiteral("Лев"), "leo", 12),
        row(6, QStringLiteral("Дева"), "virgo", 4),
        row(7, QStringLiteral("Весы"), "libra", 8),
        row(8, QStringLiteral("Скорпион"), "scorpio", 10),
        row(9, QStringLiteral("Стрелец"), "sagittarius", 2),
        row(10, QStringLiteral("Козерог"), "capricorn", 3),
        row(11, QStringLiteral("Водолей"), "aquarius", 6),
        row(12, QStringLiteral("Рыбы"), "pisces", 7),
    };
    return table;
}

void SignTable::walk(const std::function<QByteArray()> &currentText,
                     const std::function<void(const SignRow &)> &rowAction)
{
    for (const SignRow &sign : rows()) {
        // If the action for row 1 sets the text to row 5's name, row 5 runs too; an earlier row's
        // name is not revisited.
        if (currentText() == sign.name)
            rowAction(sign);
    }
}
