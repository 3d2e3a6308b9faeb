#pragma once

#include <QByteArray>

// The day word and the prediction URL of a sign.
class Prediction
{
public:
    // "today" when the first button is checked, then "tomorrow" when the second one is, so
    // the second wins; empty when neither is.
    static QByteArray dayWord(bool todayChecked, bool tomorrowChecked);
    // "http://" host "/prediction/" slug "/" day, joined with nothing added or removed.
    static QByteArray url(const QByteArray &host, const QByteArray &slug, const QByteArray &day);
};
