/*
 * Paints a sign picture in layers, each covering part of those before it: crest, frame, disc,
 * figure, and finally single white pixels as sparkles. The layers are placed from two nested
 * ovals, the outer edge of the frame and the disc inside it. The width sets how wide these are and
 * how large the figure is, while the height is fixed. One transform maps the figure's box to the
 * picture, and its lists are drawn as outlines, gold, accents, cuts and details.
 */
#include "SignPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace
{

constexpr double ovalCentreY = 440;
constexpr double ovalRadiusY = 340;
constexpr double frameWidth = 36;
constexpr int beadCount = 52;
const QColor outlineColour(80, 48, 6);
const QColor engravingColour(120, 76, 12);

QLinearGradient gold(QPointF from, QPointF to)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, QColor(255, 238, 170));
    gradient.setColorAt(0.45, QColor(236, 190, 72));
    gradient.setColorAt(1.0, QColor(146, 96, 18));
    return gradient;
}

// As y grows downwards, angles run clockwise: 0 is the right end and pi / 2 the bottom.
QPointF onOval(const QRectF &oval, double radians)
{
    return {oval.center().x() + oval.width() / 2 * std::cos(radians),
            oval.center().y() + oval.height() / 2 * std::sin(radians)};
}

} // namespace

SignPainter::SignPainter(int width, QColor disc, Figure figure, int sparkles)
    : m_width(width), m_disc(disc), m_figure(std::move(figure)), m_sparkles(sparkles)
{
}

QRectF SignPainter::outerOval() const
{
    // A width of 759 gives an oval 683.1 wide; from top to bottom it always runs from y 100 to
    // 780.
    const double rx = m_width * 0.45;
    return {m_width / 2.0 - rx, ovalCentreY - ovalRadiusY, 2 * rx, 2 * ovalRadiusY};
}

QRectF SignPainter::discOval() const
{
    return outerOval().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
}

QImage SignPainter::paint() const
{
    QImage image(m_width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has a block of its own so that it has ended before paintSparkles reads and
        // sets pixels directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The crest goes first, so that the frame covers the lower ends of its petals.
        paintCrest(painter);
        paintFrame(painter);
        paintDisc(painter);
        paintFigure(painter);
    }
    paintSparkles(image);
    return image;
}

void SignPainter::paintFrame(QPainter &painter) const
{
    const QRectF outer = outerOval();
    painter.setPen(QPen(outlineColour, 4));
    painter.setBrush(gold(outer.topLeft(), outer.bottomRight()));
    painter.drawEllipse(outer);

    const QRectF beads =
        outer.adjusted(frameWidth / 2, frameWidth / 2, -frameWidth / 2, -frameWidth / 2);
    painter.setPen(QPen(engravingColour, 2));
    for (int i = 0; i < beadCount; ++i) {
        const QPointF centre = onOval(beads, 2 * std::numbers::pi * i / beadCount);
        painter.setBrush(gold(centre - QPointF(8, 8), centre + QPointF(8, 8)));
        painter.drawEllipse(centre, 8, 8);
    }
    // Bosses at the right, bottom and left; the top belongs to the crest. As 52 divides by 4, each
    // one sits exactly over a bead. They reach 6 further than the band's half width of 18, and the
    // disc, painted next, covers what juts into it.
    for (const double angle : {0.0, 0.5, 1.0}) {
        const QPointF centre = onOval(beads, std::numbers::pi * angle);
        painter.setBrush(gold(centre - QPointF(24, 24), centre + QPointF(24, 24)));
        painter.setPen(QPen(outlineColour, 3));
        painter.drawEllipse(centre, 24, 24);
        painter.setBrush(QColor(176, 40, 40));
        painter.drawEllipse(centre, 9, 9);
    }
    painter.setPen(QPen(outlineColour, 4));
    painter.setBrush(Qt::NoBrush);
    // Lying 3 outside the disc, this line of width 4 starts about 1 away from it and is not
    // painted over.
    painter.drawEllipse(discOval().adjusted(-3, -3, 3, 3));
}

void SignPainter::paintCrest(QPainter &painter) const
{
    const QPointF root(m_width / 2.0, outerOval().top() + 14);
    painter.setPen(QPen(outlineColour, 3));
    for (int i = -4; i <= 4; ++i) {
        // Nine petals from -60 to 60 degrees, each drawn upright from the root; save and restore
        // keep the turns from adding up.
        painter.save();
        painter.translate(root);
        painter.rotate(i * 15.0);
        const QRectF petal(-15, -92, 30, 92);
        painter.setBrush(gold(petal.topLeft(), petal.bottomRight()));
        painter.drawEllipse(petal);
        painter.drawLine(QPointF(0, -8), QPointF(0, -80));
        painter.restore();
    }
    for (const int side : {-1, 1}) {
        const QPointF centre = root + QPointF(side * 92, 4);
        painter.setBrush(gold(centre - QPointF(20, 20), centre + QPointF(20, 20)));
        painter.drawEllipse(centre, 22, 18);
        painter.drawArc(QRectF(centre - QPointF(12, 10), QSizeF(24, 20)), 0, 270 * 16);
    }
    painter.setBrush(gold(root - QPointF(30, 30), root + QPointF(30, 30)));
    painter.drawEllipse(root, 28, 24);
}

void SignPainter::paintDisc(QPainter &painter) const
{
    // Also called for every cut in the figure, so it has to give the same colours each time and
    // expects a painter without a transform.
    const QRectF disc = discOval();
    QRadialGradient gradient(disc.center() - QPointF(0, disc.height() * 0.15), disc.height() * 0.6);
    gradient.setColorAt(0, m_disc.lighter(160));
    gradient.setColorAt(1, m_disc.darker(150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(disc);
}

void SignPainter::paintFigure(QPainter &painter) const
{
    // The box takes up 62% of the width, with its centre at y 430, 10 above that of the ovals. At
    // a width of 759 one unit is about 2.35 pixels.
    const double scale = m_width * 0.62 / 200;
    const QTransform place =
        QTransform::fromTranslate(m_width / 2.0 - 100 * scale, 430 - 100 * scale)
            .scale(scale, scale);
    painter.save();
    painter.setTransform(place);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outlineColour, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // All outlines come before any fill. The gold then hides the inner half of each line and every
    // line that crosses another part, which leaves one contour, 2.75 units wide, round the whole.
    for (const QPainterPath &part : m_figure.parts + m_figure.accents)
        painter.drawPath(part);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold({0, 0}, {200, 200}));
    for (const QPainterPath &part : m_figure.parts)
        painter.drawPath(part);
    painter.setBrush(m_figure.accentColour);
    for (const QPainterPath &accent : m_figure.accents)
        painter.drawPath(accent);
    painter.restore();

    // A cut repaints the disc inside its shape, so the gradient runs on through the gap. The shape
    // is mapped by hand, because the disc is painted in picture coordinates.
    for (const QPainterPath &cut : m_figure.cuts) {
        painter.save();
        painter.setClipPath(place.map(cut));
        paintDisc(painter);
        painter.restore();
    }

    painter.save();
    painter.setTransform(place);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(engravingColour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPainterPath &detail : m_figure.details)
        painter.drawPath(detail);
    painter.restore();
}

void SignPainter::paintSparkles(QImage &image) const
{
    // A fixed sequence per width, so that redrawing gives the same picture.
    quint32 state = static_cast<quint32>(m_width) * 2654435761u;
    const auto next = [&state] {
        // The generator relies on unsigned arithmetic wrapping at 32 bits. The lowest 8 bits are
        // dropped, since they repeat after short cycles.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const QRectF disc = discOval().adjusted(20, 20, -20, -20);
    int placed = 0;
    while (placed < m_sparkles) {
        const double angle = (next() % 3600) / 3600.0 * 2 * std::numbers::pi;
        const double radius = (next() % 1000) / 1000.0;
        const QPoint p = (disc.center() + QPointF(std::cos(angle) * radius * disc.width() / 2,
                                                  std::sin(angle) * radius * disc.height() / 2))
                             .toPoint();
        // A spot is refused if it or one of its eight neighbours is already white, so no two
        // sparkles touch. A refused try is not counted, so the number asked for must stay far
        // below what the disc can hold; zero places none.
        bool alone = true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                alone = alone && image.pixel(p.x() + dx, p.y() + dy) != qRgb(255, 255, 255);
        if (!alone)
            continue;
        image.setPixel(p, qRgb(255, 255, 255));
        ++placed;
    }
}
