// The memo's text: what it keeps shaped after a new text, that it follows edits, and that every
// line wraps at the memo's right edge.
#include "platform/forms/TMemo.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class TestMemo : public QObject
{
    Q_OBJECT

private slots:
    void firstParagraphKeptShapedUpToItsBound_data();
    void firstParagraphKeptShapedUpToItsBound();
    void keptParagraphFollowsEdits();
    void wordWiderThanTheMemoWraps();
};

namespace
{

// A memo of the main window's size and font, shown, as the forecast's memo is.
struct Memo {
    Memo()
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        font.setBold(true);
        memo.setFont(font);
        memo.resize(417, 285);
        memo.show();
    }
    TMemo memo;
};

QString words(int chars)
{
    const QString phrase = QStringLiteral("Звёзды советуют не спешить с решениями. ");
    return phrase.repeated(chars / phrase.size() + 1).left(chars);
}

// Where the lines of the memo's first paragraph start.
QList<int> lineStarts(const TMemo &memo)
{
    const QTextLayout *layout = memo.document()->firstBlock().layout();
    QList<int> starts;
    for (int i = 0; i < layout->lineCount(); ++i)
        starts << layout->lineAt(i).textStart();
    return starts;
}

} // namespace

void TestMemo::firstParagraphKeptShapedUpToItsBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    const int bound = TMemo::keptParagraphChars;
    QTest::newRow("a forecast") << words(1500) << true;
    QTest::newRow("at the bound") << words(bound) << true;
    QTest::newRow("beyond the bound") << words(bound + 1) << false;
    QTest::newRow("a long second paragraph") << words(200) + '\n' + words(bound * 4) << true;
}

void TestMemo::firstParagraphKeptShapedUpToItsBound()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    Memo m;
    m.memo.setPlainText(text);
    QCOMPARE(m.memo.toPlainText(), text);
    QCOMPARE(m.memo.document()->firstBlock().layout()->cacheEnabled(), kept);
    QCOMPARE(m.memo.document()->lastBlock().layout()->cacheEnabled(),
             m.memo.document()->blockCount() == 1 && kept);
}

// Typed into after a new text, the kept paragraph breaks into lines as a memo given the edited
// text afresh does: nothing of the text before the edit is kept.
void TestMemo::keptParagraphFollowsEdits()
{
    Memo edited;
    edited.memo.setPlainText(words(1500));
    QVERIFY(edited.memo.document()->firstBlock().layout()->cacheEnabled());
    edited.memo.setFocus();
    QTest::keyClicks(&edited.memo, QStringLiteral("Aries: "));
    Memo fresh;
    fresh.memo.setPlainText(edited.memo.toPlainText());
    QVERIFY(edited.memo.toPlainText().startsWith(QStringLiteral("Aries: З")));
    QCOMPARE(lineStarts(edited.memo), lineStarts(fresh.memo));
    QVERIFY(lineStarts(fresh.memo).size() > 10);
}

// A word wider than the memo is broken at its right edge too: there is no horizontal scrolling.
void TestMemo::wordWiderThanTheMemoWraps()
{
    Memo m;
    m.memo.setPlainText(QStringLiteral("Ы").repeated(200));
    QVERIFY(QTest::qWaitForWindowExposed(&m.memo));
    QVERIFY2(lineStarts(m.memo).size() > 1, "the word stayed on one line");
    QCOMPARE(m.memo.horizontalScrollBar()->maximum(), 0);
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
