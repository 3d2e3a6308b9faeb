/*
 * Joins the parts of a URL and the cookies into the bytes of one request.
 */
#include "RequestWriter.h"

QByteArray RequestWriter::get(const Url &url, const QByteArray &cookies)
{
    QByteArray host = url.writtenHost;
    // Port 80 is HTTP's default and left out; port 8080 makes the Host host:8080.
    if (url.port != 80)
        host += ':' + QByteArray::number(url.port);
    QByteArray request;
    request += "GET " + url.target + " HTTP/1.1\r\n";
    request += "Content-Type: text/html\r\n";
    request += "Host: " + host + "\r\n";
    request += "Accept: text/html, */*\r\n";
    request += "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
    if (!cookies.isEmpty())
        request += "Cookie: " + cookies + "\r\n";
    request += "\r\n";
    return request;
}
