#pragma once

#include "Texts.h"

#include "platform/forms/TApplication.h"

#include <QTest>

// A test main with the program's own application object, for tests whose code shows the
// message box or otherwise needs it.
#define HOROSCOPE_APPLICATION_TEST_MAIN(TestClass)                                                 \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TApplication application(argv[0]);                                                         \
        application.setTitle(Texts::applicationTitle);                                             \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
