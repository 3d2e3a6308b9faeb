#pragma once

#include "platform/inet/rules/Url.h"

#include <QByteArray>

// The bytes of a GET request, exactly these lines in this order, each ended by CR LF:
// the request line, Content-Type, Host, Accept, User-Agent, Cookie (only when there are
// cookies to send) and the empty line.
class RequestWriter
{
public:
    static QByteArray get(const Url &url, const QByteArray &cookies);
};
