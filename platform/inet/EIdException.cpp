/*
 * Builds the exception for a failed fetch: the whole message is made before the base class, which
 * takes its text at construction, and the two factories then add the status or the parser's error.
 */
#include "EIdException.h"

namespace
{

std::string textOf(FetchError kind, const QByteArray &detail)
{
    std::string text = EIdException::describe(kind);
    // A status of 404 reads "failure status: 404"; with no detail the colon is left out too.
    if (!detail.isEmpty())
        text += ": " + detail.toStdString();
    return text;
}

} // namespace

EIdException::EIdException(FetchError kind, const QByteArray &detail)
    : std::runtime_error(textOf(kind, detail)), m_kind(kind)
{
}

EIdException EIdException::status(int status)
{
    EIdException failure(FetchError::Status, QByteArray::number(status));
    failure.m_status = status;
    return failure;
}

EIdException EIdException::protocol(HttpResponseParser::Error error)
{
    EIdException failure(FetchError::Protocol, HttpResponseParser::describe(error));
    failure.m_parserError = error;
    return failure;
}

const char *EIdException::describe(FetchError kind)
{
    // There is no default label, so that a compiler can warn when a new kind has no text here; the
    // return after the switch serves values outside the enumeration.
    switch (kind) {
    case FetchError::BadUrl:
        return "not a URL";
    case FetchError::Busy:
        return "a fetch is already running";
    case FetchError::NameLookup:
        return "host not found";
    case FetchError::Connect:
        return "no connection";
    case FetchError::TimeLimit:
        return "time limit reached";
    case FetchError::Abandoned:
        return "fetch abandoned";
    case FetchError::Reset:
        return "connection reset by the server";
    case FetchError::Status:
        return "failure status";
    case FetchError::Protocol:
        return "bad response";
    case FetchError::NoTls:
        return "no TLS";
    case FetchError::BadLocation:
        return "redirect without a usable Location";
    }
    return "unknown failure";
}
