#include "TMemo.h"

#include <QTextBlock>
#include <QTextLayout>

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // Told before the text is laid out, so that the layout keeps what it shapes.
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::keepFirstParagraphShaped);
}

// A paragraph's layout keeps its lines but drops its shaped text once laid out; a new text
// puts the caret at its start, and placing the caret shaped the whole first paragraph a second
// time. The first paragraph keeps its shaped text, unless it is long enough for that to weigh.
void TMemo::keepFirstParagraphShaped()
{
    const QTextBlock first = document()->firstBlock();
    first.layout()->setCacheEnabled(first.length() - 1 <= keptParagraphChars);
}
