/*
 * Checks the Windows-1251 conversion as a pair of functions that must undo each other. Fixed rows
 * pin known bytes to their text in both directions, and a sweep over the 256 byte values catches
 * what the rows leave out. Text the code page lacks cannot come back, so it is tested in the
 * encoding direction alone.
 */
#include "platform/text/Cp1251.h"

#include <QTest>

class TestCp1251 : public QObject
{
    Q_OBJECT

private slots:
    void decodesKnownBytes_data();
    void decodesKnownBytes();
    void everyByteSurvivesTheRoundTrip();
    void encodesAtTheEdgesOfItsBlocks_data();
    void encodesAtTheEdgesOfItsBlocks();
};

void TestCp1251::decodesKnownBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("sign-name") << QByteArray("\xCE\xE2\xE5\xED") << QStringLiteral("Овен");
    QTest::newRow("yo-and-YO") << QByteArray("\xB8\xA8") << QStringLiteral("ёЁ");
    QTest::newRow("last-letter") << QByteArray("\xFF") << QStringLiteral("я");
    QTest::newRow("quotes-and-dash") << QByteArray("\xAB\x97\xBB") << QStringLiteral("«—»");
    QTest::newRow("unassigned-0x98-kept") << QByteArray("\x98") << QString(QChar(0x98));
    // The explicit length 3 keeps the NUL and the b; without it both literals would end at the
    // NUL.
    QTest::newRow("nul-kept") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("ascii") << QByteArray("<p>x</p>\r\n") << QStringLiteral("<p>x</p>\r\n");
}

void TestCp1251::decodesKnownBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp1251::toUnicode(bytes), text);
    // Each row is also encoded back, so text that turns into a question mark does not belong in
    // this table.
    QCOMPARE(Cp1251::fromUnicode(text), bytes);
}

void TestCp1251::everyByteSurvivesTheRoundTrip()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString text = Cp1251::toUnicode(all);
    QCOMPARE(text.size(), all.size());
    // Equality here also shows that no two bytes decode to the same character.
    QCOMPARE(Cp1251::fromUnicode(text), all);
}

// ASCII, the 64 letters from А to я in one block, the rest by the table of the upper half; what
// the code page lacks becomes a question mark.
void TestCp1251::encodesAtTheEdgesOfItsBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("outside-the-code-page") << QStringLiteral("a\u00E9\u4E2D") << QByteArray("a??");
    QTest::newRow("last-of-ascii") << QStringLiteral("\u007F") << QByteArray("\x7F");
    QTest::newRow("first-past-ascii-is-not-in-it") << QStringLiteral("\u0080") << QByteArray("?");
    // Both ends lie 0x350 above their bytes: 0x410 - 0x350 = 0xC0 and 0x44F - 0x350 = 0xFF.
    QTest::newRow("first-and-last-letters")
        << QStringLiteral("\u0410\u044F") << QByteArray("\xC0\xFF");
    QTest::newRow("just-before-the-letters") << QStringLiteral("\u040F") << QByteArray("\x8F");
    // The same subtraction would give 0x100 here, which no longer fits a byte.
    QTest::newRow("just-past-the-letters-is-not-in-it")
        << QStringLiteral("\u0450") << QByteArray("?");
}

void TestCp1251::encodesAtTheEdgesOfItsBlocks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1251::fromUnicode(text), bytes);
}

QTEST_APPLESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
