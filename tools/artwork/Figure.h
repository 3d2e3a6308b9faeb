#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>

// The figure of one sign, in a 200 x 200 box with y growing downwards.
struct Figure {
    // Gold shapes; drawn as one silhouette with a dark outline round the whole.
    QList<QPainterPath> parts;
    // Shapes drawn over the gold in the colour of the disc: gaps such as the jaws of a claw.
    QList<QPainterPath> cuts;
    // Engraved lines over the gold: eyes, folds, feathers, scales.
    QList<QPainterPath> details;
    // Shapes in a colour of their own, such as water.
    QList<QPainterPath> accents;
    QColor accentColour;
};
