/*
 * Builds the exceptions of a failed fetch: the constructor composes the readable text once from
 * kind, detail and system error, and the static makers add the status or parser error to the
 * finished object.
 */
#include "EIdException.h"

namespace
{

// Empty parts are left out, so the text runs from "no connection" alone to "no connection: detail
// (system text)".
std::string textOf(FetchError kind, const QByteArray &detail, const SystemError &cause)
{
    std::string text = EIdException::describe(kind);
    if (!detail.isEmpty())
        text += ": " + detail.toStdString();
    if (cause.isSet())
        text += " (" + cause.text.toStdString() + ")";
    return text;
}

} // namespace

// The base class keeps its own copy of the text, so what() does not depend on detail living on.
EIdException::EIdException(FetchError kind, const QByteArray &detail, const SystemError &cause)
    : std::runtime_error(textOf(kind, detail, cause)), m_kind(kind), m_cause(cause)
{
}

EIdException EIdException::status(int status)
{
    // Status 404 gives the text "failure status: 404", with the number also kept for statusCode().
    EIdException exception(FetchError::Status, QByteArray::number(status));
    exception.m_status = status;
    return exception;
}

EIdException EIdException::protocol(HttpResponseParser::Error error, qint64 offset)
{
    EIdException exception(FetchError::Protocol, HttpResponseParser::describe(error) +
                                                     QByteArray(" at byte ") +
                                                     QByteArray::number(offset));
    exception.m_parserError = error;
    return exception;
}

const char *EIdException::describe(FetchError kind)
{
    // Without a default case, compilers can warn when a new FetchError has no text here.
    switch (kind) {
    case FetchError::BadUrl:
        return "not a URL";
    case FetchError::Busy:
        return "a fetch is already running";
    case FetchError::NameLookup:
        return "name lookup failed";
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
