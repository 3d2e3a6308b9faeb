#pragma once

#include <QImage>

// Draws the application icon: a blue folder with three red circular arrows.
class IconPainter
{
public:
    static constexpr int size = 128;

    static QImage paint();

private:
    static void paintFolder(class QPainter &painter);
    static void paintArrows(class QPainter &painter);
};
