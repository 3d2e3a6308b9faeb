#include "Unit1.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    Loaded();
}
