#pragma once

#include <QIcon>

// The program's icon, the PNG stored under the resource name MAINICON.png, shown by the
// application and by its main window.
class TIcon
{
public:
    // Decoded on the first call and shared from then on.
    static QIcon main();
};
