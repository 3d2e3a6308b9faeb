#pragma once

#include "Figure.h"

#include <QString>

// Builds the figure of each sign from simple shapes: bodies, limbs, horns, wings.
class FigurePainter
{
public:
    // slug: the sign's English name in lower case, such as "aries".
    static Figure figure(const QString &slug);

private:
    static Figure ram();
    static Figure bull();
    static Figure twins();
    static Figure crab();
    static Figure lion();
    static Figure maiden();
    static Figure scalesBearer();
    static Figure scorpion();
    static Figure centaur();
    static Figure seaGoat();
    static Figure waterBearer();
    static Figure fishes();
};
