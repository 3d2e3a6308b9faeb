/*
 * Builds the path from the executable's folder, not the working directory, so the application
 * object must exist first.
 */
#include "QtTranslations.h"

#include <QCoreApplication>

QString qtTranslationsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}
