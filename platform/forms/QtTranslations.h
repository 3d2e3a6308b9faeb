#pragma once

#include <QString>

// The folder this platform keeps Qt's own translations in: Qt's translations folder on Linux,
// where the system's package puts them, and translations/ beside the program on Windows, where
// the program's folder carries them.
QString qtTranslationsFolder();
