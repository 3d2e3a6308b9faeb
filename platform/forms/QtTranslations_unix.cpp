/*
 * Asks the Qt library in use for its translations path, so no folder is fixed here.
 */
#include "QtTranslations.h"

#include <QLibraryInfo>

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
