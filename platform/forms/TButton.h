#pragma once

#include <QPushButton>

// A push button that is neither a default nor a cancel button: a click, or Space or Enter
// while it has the focus, presses it.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);
};
