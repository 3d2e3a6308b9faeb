#pragma once

#include "Step.h"

#include "platform/inet/client/FetchError.h"
#include "platform/inet/client/HttpSettings.h"
#include "platform/inet/message/HttpResponseParser.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Broken and hostile answers of a horoscope service, each with what it must lead to at every
// layer of the program: the response parser, the fetch, and the window after a press of
// "Получить" for Aries today. The tests of the three layers read the same table.
namespace HostileAnswers
{

// What a fetch ends with: its page, or the kind of its failure with the status or the
// parser's error that goes with it.
struct Fetched {
    std::optional<FetchError> failure;
    int status = -1;
    HttpResponseParser::Error parserError = HttpResponseParser::Error::None;
    QByteArray page;
    bool operator==(const Fetched &) const = default;
};

Fetched page(const QByteArray &body);
Fetched failed(FetchError kind);
Fetched failedWithStatus(int status);
Fetched brokeTheRules(HttpResponseParser::Error error);
// A readable form for a failed comparison.
QByteArray describe(const Fetched &fetched);

// What the window shows after the press: the forecast, one space (the cut of an empty or
// markerless page), or the failure message with nothing changed.
enum class Shown { Forecast, OneSpace, Message };

struct Answer {
    QByteArray name;
    // The answers to the first requests in turn; later requests get the last.
    QList<Script> scripts;
    // The parser's error on the bytes the first script sends, followed by the close where it
    // closes or resets; None where it reads a whole response. Empty where time or an endless
    // stream decides the outcome, not the bytes.
    std::optional<HttpResponseParser::Error> parsed;
    Fetched fetched;
    Shown shown;
};

const QList<Answer> &all();
// The page that the successful answers carry: Aries today, as the service lays it out.
QByteArray forecastPage();
// The waits the table's outcomes are reached within: well above the one-second gaps of the
// trickling answers, however busy the machine, and short for failure and redirect bodies.
HttpSettings settings();

} // namespace HostileAnswers
