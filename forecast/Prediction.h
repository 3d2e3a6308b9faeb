#pragma once

#include "Day.h"

#include <QByteArray>

// The day word and the prediction URL of a sign.
class Prediction
{
public:
    // "today", "tomorrow", or empty for no day.
    static QByteArray dayWord(Day day);
    // "http://" host "/prediction/" slug "/" day, joined with nothing added or removed.
    static QByteArray url(const QByteArray &host, const QByteArray &slug, const QByteArray &day);
};
