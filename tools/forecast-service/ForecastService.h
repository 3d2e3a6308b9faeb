#pragma once

#include "Step.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <functional>

struct ReceivedRequest;

// What the stand-in service answers: the prediction pages, delivered in one of its modes.
class ForecastService
{
public:
    // The modes, each a way the real service, or a network on the way, may behave.
    static QStringList modes();

    // mode: one of modes(); delayMs: a pause before every answer.
    ForecastService(QString mode, int delayMs);
    bool valid() const { return modes().contains(m_mode); }

    Script answer(const ReceivedRequest &request) const;

private:
    Script deliver(const QByteArray &page) const;
    // The answer of page in this mode, made by make() at the page's first request.
    const QByteArray &largeAnswer(const QByteArray &page,
                                  const std::function<QByteArray()> &make) const;

    QString m_mode;
    int m_delayMs;
    // The large answers (50 MB, 128 MiB, 10000 cookies), each built at its first request and sent
    // as it stands after that, so that what a client's fetch of it measures is the client, not the
    // building.
    mutable QHash<QByteArray, QByteArray> m_largeAnswers;
};
