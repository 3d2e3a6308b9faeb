/*
 * Paints the icon in two layers on a transparent square: the folder, then the arrows over it. The
 * coordinates are fixed pixels that suit a side of 128, so another size would need other numbers.
 * The arrows share one circle, with angles in degrees counter-clockwise from the right, as
 * QPainter::drawArc counts them.
 */
#include "IconPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace
{

constexpr int arrowCount = 3;
constexpr double arcSpanDegrees = 84.0;
constexpr QPointF arrowsCentre(64.0, 72.0);
constexpr double arrowsRadius = 27.0;

QPointF onCircle(double degrees, double radius)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // The sine is negated because y grows downwards: 90 degrees at radius 27 gives (64, 45),
    // straight above the centre.
    return arrowsCentre + QPointF(std::cos(radians) * radius, -std::sin(radians) * radius);
}

// An arrowhead at the end of an arc running counter-clockwise to endDegrees.
QPainterPath arrowHead(double endDegrees)
{
    const QPointF tip = onCircle(endDegrees + 16.0, arrowsRadius);
    QPainterPath head;
    head.moveTo(onCircle(endDegrees, arrowsRadius + 10.0));
    head.lineTo(tip);
    head.lineTo(onCircle(endDegrees, arrowsRadius - 10.0));
    head.closeSubpath();
    return head;
}

} // namespace

QImage IconPainter::paint()
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFolder(painter);
    paintArrows(painter);
    return image;
}

void IconPainter::paintFolder(QPainter &painter)
{
    QPainterPath back;
    back.addRoundedRect(QRectF(8, 18, 112, 92), 8, 8);
    back.addRoundedRect(QRectF(8, 10, 46, 20), 6, 6);
    painter.setPen(QPen(QColor(18, 52, 120), 2));
    painter.setBrush(QColor(40, 90, 180));
    // simplified() unites the body and the tab. Without it the pen would draw their edges inside
    // the folder, and the default odd-even fill would leave their overlap, y 18 to 30, empty.
    painter.drawPath(back.simplified());

    QLinearGradient front(0, 30, 0, 118);
    front.setColorAt(0, QColor(110, 170, 245));
    front.setColorAt(1, QColor(40, 100, 200));
    QPainterPath body;
    body.moveTo(4, 36);
    body.lineTo(124, 36);
    body.lineTo(116, 116);
    body.lineTo(12, 116);
    body.closeSubpath();
    painter.setBrush(front);
    painter.drawPath(body);
}

void IconPainter::paintArrows(QPainter &painter)
{
    const QColor red(215, 30, 30);
    const QRectF circle(arrowsCentre.x() - arrowsRadius, arrowsCentre.y() - arrowsRadius,
                        2 * arrowsRadius, 2 * arrowsRadius);
    for (int i = 0; i < arrowCount; ++i) {
        // Each arrow has a slot of 120 degrees. The first arc runs from 100 to 184 and its head
        // reaches 200, which leaves 20 degrees free before the next start at 220.
        const double start = 90.0 + i * 360.0 / arrowCount + 10.0;
        painter.setPen(QPen(QColor(120, 0, 0), 11, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        // drawArc takes sixteenths of a degree. The red arc, 7 wide over this one of 11, leaves a
        // dark rim of 2 on each side.
        painter.drawArc(circle, qRound(start * 16), qRound(arcSpanDegrees * 16));
        painter.setPen(QPen(red, 7, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(circle, qRound(start * 16), qRound(arcSpanDegrees * 16));
        painter.setPen(QPen(QColor(120, 0, 0), 1.5));
        painter.setBrush(red);
        painter.drawPath(arrowHead(start + arcSpanDegrees));
    }
}
