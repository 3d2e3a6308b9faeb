#pragma once

#include "ui_Unit2.h"

#include "platform/forms/TForm.h"

// The picture store: a window that is never shown and holds the twelve sign pictures in its
// picture boxes Image1 to Image12 for the whole run.
class TForm2 : public TForm, public Ui::TForm2
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
};

extern TForm2 *Form2;
