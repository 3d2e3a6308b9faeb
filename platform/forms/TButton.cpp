#include "TButton.h"

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    // Outside a dialog a push button ignores Enter unless it is an auto-default button; here
    // that only makes Enter press the focused button, since no window has a default button.
    setAutoDefault(true);
    setDefault(false);
}
