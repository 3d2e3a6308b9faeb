#include "FamilyAliases.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>

namespace
{

struct PatternFree {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

int slantOf(QFont::Style style)
{
    switch (style) {
    case QFont::StyleItalic:
        return FC_SLANT_ITALIC;
    case QFont::StyleOblique:
        return FC_SLANT_OBLIQUE;
    case QFont::StyleNormal:
        break;
    }
    return FC_SLANT_ROMAN;
}

// The language fontconfig gives a pattern that names none, from the user's locale: what Qt asks
// fallbacks for text without a script of its own in.
QByteArray defaultLanguage()
{
    const Pattern dummy(FcPatternCreate());
    FcDefaultSubstitute(dummy.get());
    FcChar8 *language = nullptr;
    if (FcPatternGetString(dummy.get(), FC_LANG, 0, &language) != FcResultMatch)
        return {};
    return QByteArray(reinterpret_cast<const char *>(language));
}

bool writesFully(FcPattern *font, const char *language)
{
    FcLangSet *languages = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8 *>(language)) == FcLangEqual;
}

// The installed family fontconfig puts first for the font's family, asked as Qt asks for the
// fallbacks of text without a script of its own, if that family writes English and Russian
// fully: it then comes first for Latin and Cyrillic text too, as fontconfig weighs a language
// only between fonts the family and the style rank alike.
std::optional<QString> installedFamilyFor(const QFont &font)
{
    const Pattern pattern(FcPatternCreate());
    const QByteArray family = font.family().toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.data()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, slantOf(font.style()));
    const QByteArray language = defaultLanguage();
    if (!language.isEmpty())
        FcPatternAddString(pattern.get(), FC_LANG,
                           reinterpret_cast<const FcChar8 *>(language.constData()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8 *first = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &first) != FcResultMatch ||
        !writesFully(match.get(), "en") || !writesFully(match.get(), "ru"))
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(first));
}

} // namespace

void FamilyAliases::cover(const QFont &font)
{
    if (m_seen.contains(font.family()))
        return;
    m_seen.insert(font.family());
    // Qt asks fontconfig for a generic family beside a style hint, and its fallbacks then differ.
    if (font.styleHint() != QFont::AnyStyle || font.fixedPitch() ||
        QFontDatabase::hasFamily(font.family()))
        return;
    const std::optional<QString> installed = installedFamilyFor(font);
    if (installed && QFontDatabase::hasFamily(*installed))
        QPlatformFontDatabase::registerAliasToFontFamily(*installed, font.family());
}

bool FamilyAliases::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FontChange && watched->isWidgetType())
        cover(static_cast<QWidget *>(watched)->font());
    return QObject::eventFilter(watched, event);
}
