#pragma once

#include "BuildSettings.h"

#include <QByteArray>
#include <QString>

// The program's own texts and the memo's rule for a page's text: one place for each, for the
// program and its tests. The two titles are the build's settings (CMakeLists.txt), which the
// scripts that look for the program's windows read as well.
namespace Texts
{

// The program's name as the application gives it: the title of its message box.
inline const QString applicationTitle = QStringLiteral(HOROSCOPE_APPLICATION_TITLE);
// The main window's caption.
inline const QString windowTitle = QStringLiteral(HOROSCOPE_WINDOW_TITLE);
// What the message box says when anything on the way to the forecast fails.
inline const QString failureMessage = QStringLiteral("Проверте настройки интернета");

// The page's bytes as windows-1251 text, with its line breaks (CR LF, LF or CR) as the memo's
// own.
QString memoText(const QByteArray &bytes);

} // namespace Texts
