#pragma once

#include <QByteArray>

#include <array>
#include <functional>

// One sign: its Russian name as the list shows it (windows-1251 bytes), the slug that names it
// in the prediction URL, and the number of the picture box of the picture store that holds
// its picture.
struct SignRow {
    int position;
    QByteArray name;
    QByteArray slug;
    int pictureSlot;
};

// The twelve signs in the order of the list.
class SignTable
{
public:
    static const std::array<SignRow, 12> &rows();

    // Tests every row in order against the list's text, read afresh before each test, and runs
    // the action at once for each row whose name equals it byte for byte. All twelve rows are
    // tested: a text changed by an action can make a later row match too.
    static void walk(const std::function<QByteArray()> &currentText,
                     const std::function<void(const SignRow &)> &rowAction);
};
