// The sign table against the main window's list, and the walk over it.
#include "Unit1.h"

#include "forecast/SignTable.h"
#include "platform/text/Cp1251.h"

#include <QTest>

// Rows are matched against CP1251 bytes, so the tests convert each text before a walk reads it.
class TestSignTable : public QObject
{
    Q_OBJECT

private slots:
    void eachListItemSelectsItsOwnRow();
    void nearMissesMatchNothing_data();
    void nearMissesMatchNothing();
    void slugsAndSlots();
    void selectionChangedDuringTheWalkMatchesALaterRow_data();
    void selectionChangedDuringTheWalkMatchesALaterRow();
};

namespace
{

// Returns the positions of the matching rows in walk order. The text is passed as a function so
// that the walk can ask for it again while it runs. The second function is called inside the match
// callback, after the position is stored, which lets a test change the text before the next row is
// looked at.
QList<int> matches(const std::function<QByteArray()> &text,
                   const std::function<void(const SignRow &)> &also = {})
{
    QList<int> positions;
    SignTable::walk(text, [&](const SignRow &row) {
        positions << row.position;
        if (also)
            also(row);
    });
    return positions;
}

} // namespace

void TestSignTable::eachListItemSelectsItsOwnRow()
{
    TForm1 form;
    QCOMPARE(form.ComboBox1->count(), 12);
    for (int item = 0; item < form.ComboBox1->count(); ++item) {
        form.ComboBox1->setCurrentIndex(item);
        int reads = 0;
        // Counting the reads shows that a walk takes the text once for each of the twelve rows and
        // does not stop at a match: choosing the first item still costs twelve reads.
        const QList<int> found = matches([&] {
            ++reads;
            return Cp1251::fromUnicode(form.ComboBox1->currentText());
        });
        // Items count from 0 and positions from 1, so item 0 must give position 1 and item 11
        // position 12.
        QCOMPARE(found, QList<int>{item + 1});
        QCOMPARE(reads, 12);
    }
}

void TestSignTable::nearMissesMatchNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("upper-case") << QStringLiteral("ОВЕН");
    QTest::newRow("lower-case") << QStringLiteral("овен");
    QTest::newRow("trailing-blank") << QStringLiteral("Овен ");
    QTest::newRow("leading-blank") << QStringLiteral(" Лев");
    QTest::newRow("english") << QStringLiteral("aries");
    QTest::newRow("empty") << QString();
}

void TestSignTable::nearMissesMatchNothing()
{
    QFETCH(QString, text);
    const QByteArray bytes = Cp1251::fromUnicode(text);
    QVERIFY(matches([&] { return bytes; }).isEmpty());
}

void TestSignTable::slugsAndSlots()
{
    QStringList slugs;
    QList<int> slotNumbers;
    for (const SignRow &row : SignTable::rows()) {
        slugs << QString::fromLatin1(row.slug);
        slotNumbers << row.pictureSlot;
    }
    QCOMPARE(slugs, QStringList({"aries", "taurus", "gemini", "cancer", "leo", "virgo", "libra",
                                 "scorpio", "sagittarius", "capricorn", "aquarius", "pisces"}));
    // The slots are a permutation of 1 to 12 that does not follow the order of the signs, so a
    // slot cannot be derived from a row's position.
    QCOMPARE(slotNumbers, QList<int>({1, 5, 9, 11, 12, 4, 8, 10, 2, 3, 6, 7}));
}

void TestSignTable::selectionChangedDuringTheWalkMatchesALaterRow_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("changedTo");
    QTest::addColumn<QList<int>>("found");
    // Row 2 matches and the text becomes that of row 6, which the walk has yet to reach, so both
    // are found.
    QTest::newRow("later-row-matches-too") << "Телец"
                                           << "Дева" << QList<int>{2, 6};
    // After the match at row 6 the text names row 2, which the walk has already passed, so 6 stays
    // alone.
    QTest::newRow("earlier-row-not-tested-again") << "Дева"
                                                  << "Телец" << QList<int>{6};
}

void TestSignTable::selectionChangedDuringTheWalkMatchesALaterRow()
{
    QFETCH(QString, first);
    QFETCH(QString, changedTo);
    QFETCH(QList<int>, found);
    QByteArray text = Cp1251::fromUnicode(first);
    // Both functions hold the same variable by reference; with a copy in the first, the change
    // would never reach the walk.
    const QList<int> positions = matches(
        [&] { return text; }, [&](const SignRow &) { text = Cp1251::fromUnicode(changedTo); });
    QCOMPARE(positions, found);
}

QTEST_MAIN(TestSignTable)
#include "tst_signtable.moc"
