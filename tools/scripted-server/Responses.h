#pragma once

#include "ScriptedServer.h"

#include <QByteArray>
#include <QList>

// The responses and handlers that scripts are made of.
namespace Responses
{

// A 200 response with its Content-Length, after any further header lines given.
QByteArray ok(const QByteArray &body, const QByteArray &headers = {});
// A redirect to location with an empty body.
QByteArray redirect(const QByteArray &location, int status = 302);
// One script that sends each response whole.
QList<Script> replies(const QList<QByteArray> &responses);
// Answers the n-th request (from 0) with the n-th script, and later ones with the last.
ScriptedServer::Handler inTurn(QList<Script> scripts);

} // namespace Responses
