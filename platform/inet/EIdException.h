#pragma once

#include "FetchError.h"
#include "HttpResponseParser.h"

#include <QByteArray>

#include <stdexcept>

// A failed fetch: its kind, the status of a failing response, the parser's error for a
// response that broke the rules, and a readable text for whoever debugs the client. The
// program itself tells failures apart by nothing but this type.
class EIdException : public std::runtime_error
{
public:
    explicit EIdException(FetchError kind, const QByteArray &detail = {});
    static EIdException status(int status);
    static EIdException protocol(HttpResponseParser::Error error);

    FetchError kind() const { return m_kind; }
    // The status of a Status failure, otherwise -1.
    int statusCode() const { return m_status; }
    // The parser's error of a Protocol failure, otherwise None.
    HttpResponseParser::Error parserError() const { return m_parserError; }

    // What a failure of this kind is, in a few words.
    static const char *describe(FetchError kind);

private:
    FetchError m_kind;
    int m_status = -1;
    HttpResponseParser::Error m_parserError = HttpResponseParser::Error::None;
};
