#pragma once

#include "Figure.h"

#include <QColor>
#include <QImage>

class QPainter;

// Draws one sign picture: a white ground, an ornate gilded oval frame with a crest at the
// top, a disc of the sign's colour, the golden figure, and a few white sparkles on the disc.
class SignPainter
{
public:
    static constexpr int height = 800;

    SignPainter(int width, QColor disc, Figure figure, int sparkles);
    QImage paint() const;

private:
    void paintFrame(QPainter &painter) const;
    void paintCrest(QPainter &painter) const;
    void paintDisc(QPainter &painter) const;
    void paintFigure(QPainter &painter) const;
    void paintSparkles(QImage &image) const;

    QRectF outerOval() const;
    QRectF discOval() const;

    int m_width;
    QColor m_disc;
    Figure m_figure;
    int m_sparkles;
};
