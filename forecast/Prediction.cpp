#include "Prediction.h"

QByteArray Prediction::dayWord(bool todayChecked, bool tomorrowChecked)
{
    QByteArray day;
    if (todayChecked)
        day = "today";
    if (tomorrowChecked)
        day = "tomorrow";
    return day;
}

QByteArray Prediction::url(const QByteArray &host, const QByteArray &slug, const QByteArray &day)
{
    return "http://" + host + "/prediction/" + slug + "/" + day;
}
