#include "TGroupBox.h"

#include "StylePicture.h"

#include <QStyle>

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QString TGroupBox::fusionFramePicture()
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
}

void TGroupBox::paintEvent(QPaintEvent *event)
{
    // Fusion is the style on Linux.
    static bool frameCached = false;
    if (!frameCached && style()->name() == QLatin1String("fusion")) {
        StylePicture(fusionFramePicture()).cache();
        frameCached = true;
    }
    QGroupBox::paintEvent(event);
}
