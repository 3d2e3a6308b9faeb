#pragma once

#include <QByteArrayView>
#include <QLoggingCategory>
#include <QStringList>

// Keeps what the HTTP client logs (the category horoscope.http) while it exists, the rules given
// turning the category on; the rules and the message handler are given back when it goes.
class HttpLogCapture
{
public:
    explicit HttpLogCapture(const QString &rules = QStringLiteral("horoscope.http.info=true"))
    {
        s_messages = &m_messages;
        QLoggingCategory::setFilterRules(rules);
        m_previous = qInstallMessageHandler(note);
    }
    ~HttpLogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_messages = nullptr;
    }
    HttpLogCapture(const HttpLogCapture &) = delete;
    HttpLogCapture &operator=(const HttpLogCapture &) = delete;

    const QStringList &messages() const { return m_messages; }

private:
    static void note(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (s_messages && context.category == QByteArrayView("horoscope.http"))
            s_messages->append(message);
    }

    inline static QStringList *s_messages = nullptr;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};
