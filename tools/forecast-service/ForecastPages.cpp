#include "ForecastPages.h"

#include "platform/text/Cp1251.h"

#include <QStringList>

namespace
{

const QList<QByteArray> slugs = {"aries",       "taurus",    "gemini",   "cancer",
                                 "leo",         "virgo",     "libra",    "scorpio",
                                 "sagittarius", "capricorn", "aquarius", "pisces"};

const QStringList names = {"Овен", "Телец",    "Близнецы", "Рак",     "Лев",     "Дева",
                           "Весы", "Скорпион", "Стрелец",  "Козерог", "Водолей", "Рыбы"};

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
    QByteArray first;
    QByteArray second;
};

std::optional<Paragraphs> paragraphs(const QByteArray &slug, const QByteArray &day)
{
    const qsizetype sign = slugs.indexOf(slug);
    if (sign < 0 || (day != "today" && day != "tomorrow"))
        return std::nullopt;
    const qsizetype shift = day == "today" ? 0 : 5;
    return Paragraphs{
        Cp1251::fromUnicode(names.at(sign) + QStringLiteral(". ") +
                            openings.at((sign + shift) % openings.size())),
        Cp1251::fromUnicode(advice.at((sign * 3 + shift) % advice.size())),
    };
}

} // namespace

QByteArray ForecastPages::page(const QByteArray &slug, const QByteArray &day)
{
    const std::optional<Paragraphs> text = paragraphs(slug, day);
    if (!text)
        return {};
    const QByteArray title = Cp1251::fromUnicode(names.at(slugs.indexOf(slug)));
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1251\"><title>" + title +
           "</title></head>\r\n<body><h1>" + title + "</h1>\r\n<div id=\"tm_" + day +
           "\">\r\n    <p>" + text->first + "</p>\r\n  <p>" + text->second +
           "</p>\r\n  <div class=\"mb2\"></div>\r\n</body></html>\r\n";
}

QByteArray ForecastPages::forecast(const QByteArray &slug, const QByteArray &day)
{
    const std::optional<Paragraphs> text = paragraphs(slug, day);
    return text ? text->first + ' ' + text->second : QByteArray();
}
