// Start-up and shutdown of the horoscope program.
#include "Unit1.h"

#include "platform/forms/TApplication.h"

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->setTitle(QStringLiteral("Гороскоп@Kelvora"));
    Application->CreateForm(Form1);
    return Application->Run();
}
