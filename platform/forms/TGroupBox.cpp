#include "TGroupBox.h"

#include "StylePicture.h"

#include <QStyle>

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::paintEvent(QPaintEvent *event)
{
    // Fusion, the style on Linux, draws the frame from a picture of its own.
    static bool frameCached = false;
    if (!frameCached && style()->name() == QLatin1String("fusion")) {
        StylePicture(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"))
            .cache();
        frameCached = true;
    }
    QGroupBox::paintEvent(event);
}
