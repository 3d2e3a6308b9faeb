// Start-up and shutdown of the horoscope program.
#include "Unit1.h"
#include "Unit2.h"

#include "platform/forms/TApplication.h"

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->setTitle(QStringLiteral("Гороскоп@Kelvora"));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    return Application->Run();
}
