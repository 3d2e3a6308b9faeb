#pragma once

#include <QPlainTextEdit>

// A multi-line edit box: lines wrap at the right edge, no scroll bars (the view follows the
// caret), Enter starts a new line and Tab moves the focus on.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The longest first paragraph, in characters without its end, whose shaped text is kept
    // (see TMemo.cpp).
    static constexpr int keptParagraphChars = 16 * 1024;

    explicit TMemo(QWidget *parent = nullptr);

private:
    void keepFirstParagraphShaped();
};
