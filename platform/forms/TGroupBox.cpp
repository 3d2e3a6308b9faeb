#include "TGroupBox.h"

#include "StylePicture.h"

#include <QStyle>

#include <utility>

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QString TGroupBox::fusionBorderPicture()
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
}

void TGroupBox::paintEvent(QPaintEvent *event)
{
    // Fusion, the style on Linux, draws the border from that picture; the style is the
    // application's, so the first paint decides for all.
    static bool styleLooked = false;
    if (!std::exchange(styleLooked, true) && style()->name() == QLatin1String("fusion"))
        StylePicture::cache(fusionBorderPicture());
    QGroupBox::paintEvent(event);
}
