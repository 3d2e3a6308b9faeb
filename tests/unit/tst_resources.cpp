// The files that the operating systems read beside the program: the Windows manifest and
// the icon.
#include "BuildSettings.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

// Parses the Windows manifest with a streaming XML reader and loads the two icon files, then
// compares what it finds with fixed expectations. The paths and the version come from macros, so
// the files on disk are checked rather than anything built into a program. Each test opens its
// files afresh and shares no state with the others. Two manifest tests collect strings through
// eachElement and check its error before comparing them; the first passes its own reader to
// assemblyIdentities.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void manifestDeclaresTheProgramAndTheCommonControls();
    void manifestAsksForTheStartersRightsOnly();
    void manifestNamesWindows10AndPerMonitorScaling();
    void iconIs128PixelsWithAlpha();
};

namespace
{

struct Identity {
    QString type, name, version, processorArchitecture, publicKeyToken, language;
};

// Identities come back in document order, and an attribute that is absent becomes an empty string.
// A parse error also ends the loop, leaving a partial list, so the caller must check the reader's
// error before using the result.
QList<Identity> assemblyIdentities(QXmlStreamReader &xml)
{
    QList<Identity> identities;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("assemblyIdentity")) {
            const auto a = xml.attributes();
            identities.append(
                {a.value("type").toString(), a.value("name").toString(),
                 a.value("version").toString(), a.value("processorArchitecture").toString(),
                 a.value("publicKeyToken").toString(), a.value("language").toString()});
        }
    }
    return identities;
}

// Hands each start element of the manifest to take; the reader's error, or nothing.
QString eachElement(const std::function<void(QXmlStreamReader &)> &take)
{
    QFile file(QStringLiteral(HOROSCOPE_MANIFEST));
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // take may read on, as readElementText does up to the matching end tag; the loop resumes
        // from wherever it leaves the reader.
        if (xml.readNext() == QXmlStreamReader::StartElement)
            take(xml);
    }
    return xml.hasError() ? xml.errorString() : QString();
}

} // namespace

void TestResources::manifestDeclaresTheProgramAndTheCommonControls()
{
    QFile file(QStringLiteral(HOROSCOPE_MANIFEST));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    const QList<Identity> ids = assemblyIdentities(xml);
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // A failed QCOMPARE returns from the test, so the indexing below never runs past a shorter
    // list.
    QCOMPARE(ids.size(), 2);
    QCOMPARE(ids[0].type, QStringLiteral("win32"));
    // The literals join at compile time into a four-part version: 1.2.3 would be expected as
    // 1.2.3.0.
    QCOMPARE(ids[0].version, QStringLiteral(HOROSCOPE_VERSION ".0"));
    QCOMPARE(ids[0].processorArchitecture, QStringLiteral("*"));
    QCOMPARE(ids[1].name, QStringLiteral("Microsoft.Windows.Common-Controls"));
    QCOMPARE(ids[1].version, QStringLiteral("6.0.0.0"));
    QCOMPARE(ids[1].publicKeyToken, QStringLiteral("6595b64144ccf1df"));
    QCOMPARE(ids[1].language, QStringLiteral("*"));
    QCOMPARE(ids[1].processorArchitecture, QStringLiteral("*"));
}

void TestResources::manifestAsksForTheStartersRightsOnly()
{
    QStringList levels;
    const QString error = eachElement([&](QXmlStreamReader &xml) {
        if (xml.name() == QStringLiteral("requestedExecutionLevel"))
            levels.append(xml.attributes().value("level").toString() + ' ' +
                          xml.attributes().value("uiAccess").toString());
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Comparing the whole list also fails on a missing or a second element.
    QCOMPARE(levels, QStringList{"asInvoker false"});
}

// Windows 10 is named as supported, so that Windows gives the program its own behaviour, not an
// older one's; the program scales itself on each monitor (Windows 10 1607's form, and the older
// one before it), so that Windows never stretches its bitmap.
void TestResources::manifestNamesWindows10AndPerMonitorScaling()
{
    QStringList found;
    const QString error = eachElement([&](QXmlStreamReader &xml) {
        if (xml.name() == QLatin1String("supportedOS"))
            found.append("supportedOS " + xml.attributes().value("Id").toString());
        else if (xml.name() == QLatin1String("dpiAware") ||
                 xml.name() == QLatin1String("dpiAwareness"))
            found.append(xml.name().toString() + ' ' + xml.readElementText());
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The order of elements in the manifest counts too. The extra parentheses keep the macro from
    // splitting the list at its commas.
    QCOMPARE(found, (QStringList{"supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                                 "dpiAware true/pm", "dpiAwareness PerMonitorV2"}));
}

void TestResources::iconIs128PixelsWithAlpha()
{
    for (const char *name : {"icon.png", "Project1.ico"}) {
        const QImage icon(QStringLiteral(HOROSCOPE_SOURCE_DIR "/resources/") + name);
        QVERIFY2(!icon.isNull(), name);
        QCOMPARE(icon.size(), QSize(128, 128));
        QVERIFY(icon.hasAlphaChannel());
        // The bottom left pixel must be fully transparent: an alpha channel alone could still be
        // opaque throughout. The size check above keeps row 127 in range.
        QCOMPARE(qAlpha(icon.pixel(0, 127)), 0);
    }
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
