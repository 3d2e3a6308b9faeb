// Start-up and shutdown of the horoscope program.
#include "Texts.h"
#include "Unit1.h"
#include "Unit2.h"

#include "platform/forms/TApplication.h"

// Creates both forms, then hands control to Run, whose result becomes the exit code.
int main(int, char **argv)
{
    // Constructed before the calls below, which go through the Application pointer.
    TApplication application(argv[0]);
    Application->Initialize();
    Application->setTitle(Texts::applicationTitle);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    return Application->Run();
}
