/*
 * Builds a sign's page address by plain joining, so an empty day word leaves the URL ending in a
 * slash.
 */
#include "Prediction.h"

QByteArray Prediction::dayWord(Day day)
{
    switch (day) {
    case Day::Today:
        return "today";
    case Day::Tomorrow:
        return "tomorrow";
    case Day::None:
        break;
    }
    return {};
}

QByteArray Prediction::url(const QByteArray &host, const QByteArray &slug, const QByteArray &day)
{
    return "http://" + host + "/prediction/" + slug + "/" + day;
}
