#pragma once

#include "FetchError.h"
#include "platform/inet/message/HttpResponseParser.h"
#include "platform/inet/net/SystemError.h"

#include <QByteArray>

#include <stdexcept>

// A failed fetch: its kind, the status of a failing response, the parser's error for a
// response that broke the rules, the system's own error where it gave one, and a readable
// text for whoever debugs the client. The program itself tells failures apart by nothing but
// this type.
class EIdException : public std::runtime_error
{
public:
    explicit EIdException(FetchError kind, const QByteArray &detail = {},
                          const SystemError &cause = {});
    static EIdException status(int status);
    // The parser failed after taking `offset` bytes of the response.
    static EIdException protocol(HttpResponseParser::Error error, qint64 offset);

    FetchError kind() const { return m_kind; }
    // The status of a Status failure, otherwise -1.
    int statusCode() const { return m_status; }
    // The parser's error of a Protocol failure, otherwise None.
    HttpResponseParser::Error parserError() const { return m_parserError; }
    // What the system said, where the failure came from it.
    const SystemError &cause() const { return m_cause; }

    // What a failure of this kind is, in a few words.
    static const char *describe(FetchError kind);

private:
    FetchError m_kind;
    int m_status = -1;
    HttpResponseParser::Error m_parserError = HttpResponseParser::Error::None;
    SystemError m_cause;
};
