// A family the machine lacks, named an alias of an installed family before its first lookup,
// finds the very font Qt's own fallbacks would have found, for every script of the program.
#include "platform/forms/FamilyAliases.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformfontdatabase.h>
#include <qpa/qplatformintegration.h>

class TestFamilyAliases : public QObject
{
    Q_OBJECT

private slots:
    void aliasFindsTheFontOfTheFallbacks_data();
    void aliasFindsTheFontOfTheFallbacks();
};

namespace
{

// The first of Qt's fallbacks for the family that Qt's font database has, asked of the platform
// font database itself, which keeps no answer and makes no alias.
QString firstFallback(const QFont &font, QChar::Script script)
{
    const QStringList fallbacks =
        QGuiApplicationPrivate::platformIntegration()->fontDatabase()->fallbacksForFamily(
            font.family(), font.style(), font.styleHint(), script);
    for (const QString &family : fallbacks) {
        if (QFontDatabase::hasFamily(family))
            return family;
    }
    return {};
}

} // namespace

void TestFamilyAliases::aliasFindsTheFontOfTheFallbacks_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("installed");
    QTest::newRow("the window's font") << QStringLiteral("MS Sans Serif") << false << false;
    QTest::newRow("the bold font") << QStringLiteral("Arial") << true << false;
    QTest::newRow("the bold font's family, not bold") << QStringLiteral("Arial") << false << false;
    QTest::newRow("an installed family") << QStringLiteral("DejaVu Sans") << false << true;
}

void TestFamilyAliases::aliasFindsTheFontOfTheFallbacks()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, installed);
    QFont font(family);
    font.setPixelSize(13);
    font.setBold(bold);
    FamilyAliases aliases;
    aliases.cover(font);
    const std::pair<QChar::Script, QFontDatabase::WritingSystem> scripts[] = {
        {QChar::Script_Common, QFontDatabase::Any},
        {QChar::Script_Latin, QFontDatabase::Latin},
        {QChar::Script_Cyrillic, QFontDatabase::Cyrillic}};
    for (const auto &[script, writingSystem] : scripts) {
        QFont expected = font;
        expected.setFamily(installed ? family : firstFallback(font, script));
        QVERIFY(!expected.family().isEmpty());
        // A font file names itself in its name table.
        const QRawFont raw = QRawFont::fromFont(font, writingSystem);
        QCOMPARE(raw.fontTable("name"),
                 QRawFont::fromFont(expected, writingSystem).fontTable("name"));
        QCOMPARE(raw.weight(), bold ? QFont::Bold : QFont::Normal);
    }
}

QTEST_MAIN(TestFamilyAliases)
#include "tst_familyaliases.moc"
