/*
 * Makes the forecast for a sign and a day, as an HTML page or as plain text. Both public methods
 * take their text from paragraphs(), which checks the slug and the day and picks from two fixed
 * lists, so the two forms agree. The choice depends on the sign's position and on today or
 * tomorrow, not on the calendar date. The text is returned in Windows-1251.
 */
#include "ForecastPages.h"

#include "forecast/SignTable.h"
#include "platform/text/Cp1251.h"

#include <QStringList>

#include <algorithm>

namespace
{

// Held in Unicode and converted when picked. Sentences can be added or removed, as the index is
// taken modulo the size, but that changes which sign gets which.
const QStringList openings = {
    "День обещает быть насыщенным: звёзды благоволят новым начинаниям и смелым решениям.",
    "Сегодня стоит прислушаться к интуиции — она подскажет верный путь в запутанной ситуации.",
    "Вас ждут приятные встречи и неожиданные новости от давних знакомых.",
    "Спокойный день, хорошо подходящий для завершения начатых дел и наведения порядка.",
    "Энергия бьёт ключом, но постарайтесь не распыляться на мелочи.",
    "Финансовые вопросы решатся легче, чем вы ожидали, если действовать без спешки.",
    "Гармония в отношениях поможет справиться с любыми трудностями на работе.",
    "День благоприятен для учёбы, чтения и серьёзных разговоров.",
    "Возможны перемены в планах, но все они в итоге пойдут вам на пользу.",
    "Ваше упорство будет замечено руководством, а усилия — вознаграждены.",
    "Творческое настроение поможет найти необычное решение старой задачи.",
    "Благоприятное время для отдыха, прогулок и заботы о своём здоровье.",
};

const QStringList advice = {
    "Совет дня: не откладывайте важный звонок на вечер.",
    "Совет дня: уделите время близким — им нужна ваша поддержка.",
    "Совет дня: держите слово, даже если обещание кажется пустяком.",
    "Совет дня: выпейте чаю и спокойно обдумайте предложение.",
    "Совет дня: избегайте споров о деньгах с коллегами.",
    "Совет дня: запишите идеи, пришедшие утром, — они пригодятся.",
    "Совет дня: прогулка перед сном поможет восстановить силы.",
    "Совет дня: не бойтесь попросить о помощи.",
};

struct Paragraphs {
    QByteArray title;
    QByteArray first;
    QByteArray second;
};

// Gives nothing for an unknown slug or for a day other than today and tomorrow; both are matched
// exactly, case included.
std::optional<Paragraphs> paragraphs(const QByteArray &slug, const QByteArray &day)
{
    const auto &rows = SignTable::rows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const SignRow &r) { return r.slug == slug; });
    if (row == rows.end() || (day != "today" && day != "tomorrow"))
        return std::nullopt;
    // Positions must start at 1: a 0 would lead to the index -1 below.
    const qsizetype sign = row->position - 1;
    const qsizetype shift = day == "today" ? 0 : 5;
    // For position 10 and tomorrow, sign is 9 and shift 5: opening (9 + 5) % 12 = 2 and advice (27
    // + 5) % 8 = 0. The name is joined without conversion, so the table has to hold it in
    // Windows-1251.
    return Paragraphs{
        row->name,
        row->name + ". " + Cp1251::fromUnicode(openings.at((sign + shift) % openings.size())),
        Cp1251::fromUnicode(advice.at((sign * 3 + shift) % advice.size())),
    };
}

} // namespace

QByteArray ForecastPages::page(const QByteArray &slug, const QByteArray &day)
{
    const std::optional<Paragraphs> text = paragraphs(slug, day);
    // An empty result tells the caller that the slug or day was not accepted. Past this point day
    // is one of the two known words, so the id is tm_today or tm_tomorrow.
    if (!text)
        return {};
    const QByteArray &title = text->title;
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1251\"><title>" + title +
           "</title></head>\r\n<body><h1>" + title + "</h1>\r\n<div id=\"tm_" + day +
           "\">\r\n    <p>" + text->first + "</p>\r\n  <p>" + text->second +
           "</p>\r\n  <div class=\"mb2\"></div>\r\n</body></html>\r\n";
}

QByteArray ForecastPages::forecast(const QByteArray &slug, const QByteArray &day)
{
    const std::optional<Paragraphs> text = paragraphs(slug, day);
    // The same two paragraphs as on the page, with a space between them; empty on the same
    // conditions.
    return text ? text->first + ' ' + text->second : QByteArray();
}
