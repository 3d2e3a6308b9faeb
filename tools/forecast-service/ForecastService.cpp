/*
 * Turns a request into a script of steps that plays the answer: the page is looked up from the
 * request's path, then sent in the manner of the chosen mode. answer() puts the delay first and
 * settles redirects and unknown pages itself; deliver() chooses the bytes, pauses, closes and
 * resets for the rest. Mode and delay stay as constructed, and only the store of large answers
 * changes, from within const methods and without a lock, so calls must not overlap across threads.
 */
#include "ForecastService.h"

#include "ForecastPages.h"
#include "ScriptedServer.h"

namespace
{

// headers is empty or whole lines, each with its own line end, because Content-Length is joined on
// directly.
QByteArray response(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=windows-1251\r\n" +
           headers + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Sizes are written in hex: a body of 250 bytes goes out as chunks of 64, 64 and 32, then the zero
// chunk that ends it.
QByteArray chunked(const QByteArray &body)
{
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += 100) {
        const QByteArray piece = body.mid(at, 100);
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Markup ahead of the page's own, so that the forecast stands at the end of `bytes` in all.
QByteArray largePage(const QByteArray &page, qsizetype bytes)
{
    const QByteArray line = "<span class=\"filler\">" + QByteArray(100, '-') + "</span>\r\n";
    QByteArray large;
    large.reserve(bytes);
    while (large.size() + line.size() <= bytes - page.size())
        large += line;
    // Spaces fill what is left, less than one line, so the size comes out exact. The page must not
    // be longer than bytes.
    large += QByteArray(bytes - page.size() - large.size(), ' ');
    return large + page;
}

// Each cookie has a name of its own, c0, c1 and so on, so that none replaces another.
QByteArray manyCookies(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "Set-Cookie: c" + QByteArray::number(i) + "=v; path=/\r\n";
    return lines;
}

// The length claims 100 bytes more than are sent, so a client that counts is still waiting when
// the connection ends.
QByteArray promisingMore(const QByteArray &page)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(page.size() + 100) +
           "\r\n\r\n" + page;
}

} // namespace

// valid() accepts just these names. One added here without a branch in deliver() would answer as
// "normal" does.
QStringList ForecastService::modes()
{
    return {"normal",     "chunked", "until-close",   "redirect",   "cookies",       "status-404",
            "status-500", "reset",   "reset-in-body", "cut-short",  "long-line",     "silence",
            "trickle",    "empty",   "large",         "flood-page", "flood-cookies", "tiny-fields"};
}

ForecastService::ForecastService(QString mode, int delayMs)
    : m_mode(std::move(mode)), m_delayMs(delayMs)
{
}

Script ForecastService::answer(const ReceivedRequest &request) const
{
    Script script;
    if (m_delayMs > 0)
        script << Step::pause(m_delayMs);
    // "/prediction/aries/today" splits into four parts, the first one empty. The query is cut off
    // beforehand, or "?moved" would cling to the day.
    const QList<QByteArray> path = request.target.split('?').first().split('/');
    // The mark ends the redirect: the second request carries it and gets the page.
    const bool moved = request.target.endsWith("?moved");
    if (m_mode == QLatin1String("redirect") && !moved)
        return script << Step::send(
                   response("302 Found", "Location: " + request.target + "?moved\r\n", {}));
    const QByteArray page = path.size() == 4 && path[1] == "prediction"
                                ? ForecastPages::page(path[2], path[3])
                                : QByteArray();
    if (page.isEmpty())
        return script << Step::send(response("404 Not Found", {}, "no such page"));
    return script + deliver(page);
}

Script ForecastService::deliver(const QByteArray &page) const
{
    if (m_mode == QLatin1String("chunked"))
        return {
            Step::send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(page))};
    // Neither a length nor chunks are given, so the close is what tells the client that the body
    // is over.
    if (m_mode == QLatin1String("until-close"))
        return {Step::send("HTTP/1.1 200 OK\r\n\r\n" + page), Step::close()};
    if (m_mode == QLatin1String("cookies"))
        return {Step::send(response("200 OK", "Set-Cookie: visitor=1; path=/\r\n", page))};
    // The real page under an error status, unlike the short text for an unknown page.
    if (m_mode == QLatin1String("status-404"))
        return {Step::send(response("404 Not Found", {}, page))};
    if (m_mode == QLatin1String("status-500"))
        return {Step::send(response("500 Internal Server Error", {}, page))};
    if (m_mode == QLatin1String("reset"))
        return {Step::reset()};
    // The whole page under a Content-Length that promises more, then a reset, or an orderly
    // close.
    if (m_mode == QLatin1String("reset-in-body"))
        return {Step::send(promisingMore(page)), Step::pause(100), Step::reset()};
    if (m_mode == QLatin1String("cut-short"))
        return {Step::send(promisingMore(page)), Step::close()};
    if (m_mode == QLatin1String("long-line"))
        return {Step::send(response("200 OK", "X-Long: " + QByteArray(20000, 'x') + "\r\n", page))};
    if (m_mode == QLatin1String("silence"))
        return {Step::hold()};
    if (m_mode == QLatin1String("trickle"))
        return trickle(response("200 OK", {}, page), 20);
    // 50 MB; the largest page the client keeps, at loopback speed; 10000 cookies in one answer.
    if (m_mode == QLatin1String("large"))
        return {Step::send(largeAnswer(page, [&] {
            return response("200 OK", {}, largePage(page, qsizetype{50} * 1024 * 1024));
        }))};
    if (m_mode == QLatin1String("flood-page"))
        return {Step::send(largeAnswer(page, [&] {
            return response("200 OK", {}, largePage(page, qsizetype{128} * 1024 * 1024));
        }))};
    if (m_mode == QLatin1String("flood-cookies"))
        return {Step::send(
            largeAnswer(page, [&] { return response("200 OK", manyCookies(10000), page); }))};
    // 16 MiB of empty header fields, each two bytes and a line end.
    if (m_mode == QLatin1String("tiny-fields"))
        return {Step::send(largeAnswer(page, [&] {
            return response("200 OK", QByteArray("a:\r\n").repeated(qsizetype{4} * 1024 * 1024),
                            page);
        }))};
    // A 204 has no body, so the header alone is the whole answer.
    if (m_mode == QLatin1String("empty"))
        return {Step::send("HTTP/1.1 204 No Content\r\n\r\n")};
    // Reached by "normal", and by "redirect" once the request has been moved.
    return {Step::send(response("200 OK", {}, page))};
}

const QByteArray &ForecastService::largeAnswer(const QByteArray &page,
                                               const std::function<QByteArray()> &make) const
{
    // The first lookup inserts an empty entry, which means not made yet. The page is key enough
    // because the mode never changes. The returned reference holds only until the hash next
    // changes.
    QByteArray &answer = m_largeAnswers[page];
    if (answer.isEmpty())
        answer = make();
    return answer;
}
