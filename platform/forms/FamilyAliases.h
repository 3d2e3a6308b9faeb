#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QFont;

// Qt looks a family this machine lacks up through fontconfig's fallbacks: at the family's first
// lookup for each script it has fontconfig sort all the machine's fonts for it and takes the
// first. When the installed family fontconfig puts first writes English and Russian fully, it is
// first for the program's texts in every script, and the missing family is named an alias of it
// before its first lookup: Qt then finds the same font at once. Installed on the application, it
// does so for the family of every font a widget is given, before the widget looks the font up.
class FamilyAliases : public QObject
{
public:
    // Names the font's family after an installed one, when the machine lacks it and fontconfig
    // resolves it to one installed family for all the program's scripts; once for each family.
    void cover(const QFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<QString> m_seen;
};
