/*
 * Turns a sign's slug into a Figure by running the one builder listed for it. The helpers at the
 * top make ellipses, lines, curves and stroked shapes, and the builders lay these out with fixed
 * coordinates in the 200 x 200 box. Gold parts may overlap freely, because the painter outlines
 * them all before it fills them and so shows their union as one silhouette. Edges inside the gold
 * vanish that way, so whatever must stay visible there is added again as a detail or opened with a
 * cut.
 */
#include "FigurePainter.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace
{

// Built around the origin and then moved, so that the turn is about the ellipse's own centre:
// QTransform applies the call written last, the rotation, first. As y grows downwards, positive
// degrees turn clockwise on the screen.
QPainterPath ellipse(double cx, double cy, double rx, double ry, double degrees = 0)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    return QTransform().translate(cx, cy).rotate(degrees).map(path);
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF &point : points) {
        // Only the first point finds the path without elements. It has to start the subpath, as a
        // bare lineTo would draw from (0, 0).
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path = polyline(points);
    // Adds the edge from the last point back to the first, so callers don't repeat the first
    // point.
    path.closeSubpath();
    return path;
}

// An open curve. As a detail it is stroked as it stands; as a gold part it goes through thick()
// first, because a fill would close it with a straight chord.
QPainterPath cubic(QPointF from, QPointF c1, QPointF c2, QPointF to)
{
    QPainterPath path(from);
    path.cubicTo(c1, c2, to);
    return path;
}

// A line of the given width with round ends, as a shape to fill.
QPainterPath thick(const QPainterPath &line, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // Round caps reach half the width beyond both end points: an arm 10 wide that ends at y 124 is
    // gold down to y 129.
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

QPainterPath limb(std::initializer_list<QPointF> points, double width)
{
    return thick(polyline(points), width);
}

// A star-edged disc: a mane, a rosette.
QPainterPath spiky(double cx, double cy, double inner, double outer, int points)
{
    QPainterPath path;
    // Corners alternate between the outer radius at even i and the inner one at odd i. With 14
    // points there are 28 corners, 180 / 14 or about 12.9 degrees apart, and the first is a tip to
    // the right of the centre.
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = i * std::numbers::pi / points;
        const double radius = i % 2 ? inner : outer;
        const QPointF p(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A standing person seen from the front: head, tunic and legs; arms are added by each sign.
void addPerson(Figure &figure, double cx, double top)
{
    // The head ends at top + 32 and the tunic starts at top + 36. SignPainter's outline, 2.75
    // units beyond each shape, bridges that gap in the middle, so head and body don't come apart.
    figure.parts << ellipse(cx, top + 16, 15, 16);
    figure.parts << polygon(
        {{cx - 17, top + 36}, {cx + 17, top + 36}, {cx + 25, top + 112}, {cx - 25, top + 112}});
    // The legs start 2 units above the hem, which merges them with the tunic. With their round
    // caps they end at top + 155.5, so top has to stay below about 44 for the feet to remain in
    // the box.
    figure.parts << limb({{cx - 9, top + 110}, {cx - 11, top + 150}}, 11);
    figure.parts << limb({{cx + 9, top + 110}, {cx + 11, top + 150}}, 11);
    figure.details << polyline({{cx - 19, top + 70}, {cx + 19, top + 70}});
    figure.details << polyline({{cx, top + 72}, {cx, top + 110}});
    figure.details << ellipse(cx - 5, top + 14, 1.5, 1.5) << ellipse(cx + 5, top + 14, 1.5, 1.5);
}

// The body and legs of a four-legged beast facing left.
void addBeast(Figure &figure, double cx, double cy, double rx, double ry, double legWidth)
{
    figure.parts << ellipse(cx, cy, rx, ry);
    // The legs start inside the body, so no gap opens at the hips: even at 0.66 of rx the ellipse
    // reaches down to 0.75 of ry, and they start at 0.55. For the ram, with cy 108 and ry 34, they
    // run from y 126.7 to 184.
    const double legTop = cy + ry * 0.55;
    const double legBottom = cy + ry + 42;
    // Offsets are shares of rx, so the legs spread with the length of the body.
    for (const double dx : {-0.62, -0.38, 0.42, 0.66})
        figure.parts << limb({{cx + dx * rx, legTop}, {cx + dx * rx - 2, legBottom}}, legWidth);
    // The same four shares as in the loop above, which puts each hoof line on its leg; the two
    // lists must change together.
    for (const double dx : {-0.62, -0.38, 0.42, 0.66})
        figure.details << polyline(
            {{cx + dx * rx - 6, legBottom - 4}, {cx + dx * rx + 4, legBottom - 4}});
}

// A fish facing right (direction 1) or left (-1).
void addFish(Figure &figure, double cx, double cy, int direction)
{
    // Each x offset is multiplied by d, so -1 mirrors the fish about cx while y stays as it is.
    // With cx 92 and d 1 the mouth is at x 150 and the tail tips at 12; with cx 108 and d -1 they
    // are at 50 and 188.
    const double d = direction;
    QPainterPath body(QPointF(cx - 55 * d, cy));
    body.cubicTo(QPointF(cx - 25 * d, cy - 34), QPointF(cx + 35 * d, cy - 30),
                 QPointF(cx + 58 * d, cy));
    body.cubicTo(QPointF(cx + 35 * d, cy + 30), QPointF(cx - 25 * d, cy + 34),
                 QPointF(cx - 55 * d, cy));
    figure.parts << body;
    // The tail fin starts 5 units inside the body's end, so that the two merge.
    figure.parts << polygon(
        {{cx - 50 * d, cy}, {cx - 80 * d, cy - 24}, {cx - 72 * d, cy}, {cx - 80 * d, cy + 24}});
    figure.parts << polygon(
        {{cx - 5 * d, cy - 24}, {cx + 15 * d, cy - 40}, {cx + 20 * d, cy - 22}});
    figure.details << ellipse(cx + 38 * d, cy - 6, 4, 4);
    figure.details << cubic({cx + 25 * d, cy - 18}, {cx + 18 * d, cy - 5}, {cx + 18 * d, cy + 5},
                            {cx + 25 * d, cy + 18});
    // Scale lines step 18 units towards the tail: x 97, 79 and 61 for the fish at cx 92 facing
    // right.
    for (int i = 0; i < 3; ++i) {
        const double x = cx + (5 - i * 18) * d;
        figure.details << cubic({x, cy - 14}, {x - 8 * d, cy - 5}, {x - 8 * d, cy + 5},
                                {x, cy + 14});
    }
}

} // namespace

Figure FigurePainter::figure(const QString &slug)
{
    // Made once, on the first call. It holds function pointers, so only the figure asked for is
    // built. Names are compared exactly, case included.
    static const QList<std::pair<QString, Figure (*)()>> figures = {
        {"aries", ram},
        {"taurus", bull},
        {"gemini", twins},
        {"cancer", crab},
        {"leo", lion},
        {"virgo", maiden},
        {"libra", scalesBearer},
        {"scorpio", scorpion},
        {"sagittarius", centaur},
        {"capricorn", seaGoat},
        {"aquarius", waterBearer},
        {"pisces", fishes},
    };
    for (const auto &[name, make] : figures) {
        if (name == slug)
            return make();
    }
    // An unknown slug is not reported: the caller gets a figure with empty lists, which paints as
    // a bare disc.
    return {};
}

Figure FigurePainter::ram()
{
    Figure f;
    addBeast(f, 112, 108, 56, 34, 11);
    // The fleece: these ellipses sit along the edge of the body, so the merged silhouette gets a
    // bumpy outline.
    for (const QPointF &bump :
         {QPointF(72, 84), QPointF(96, 76), QPointF(122, 74), QPointF(146, 78), QPointF(164, 94),
          QPointF(160, 124), QPointF(84, 132)})
        f.parts << ellipse(bump.x(), bump.y(), 15, 14);
    f.parts << ellipse(170, 104, 10, 9);
    f.parts << ellipse(50, 92, 19, 23, 15) << ellipse(36, 110, 13, 11);
    // One spiral used twice: stroked 12 wide as the gold horn, and as a thin engraved line down
    // its middle, which keeps the coil readable where its turns run together.
    QPainterPath horn(QPointF(56, 74));
    horn.cubicTo(QPointF(66, 50), QPointF(96, 60), QPointF(88, 86));
    horn.cubicTo(QPointF(82, 104), QPointF(60, 102), QPointF(62, 88));
    horn.cubicTo(QPointF(64, 78), QPointF(76, 80), QPointF(76, 88));
    f.parts << thick(horn, 12);
    f.details << horn;
    f.details << ellipse(44, 92, 2.5, 2.5);
    // The same small curve at each point, with its other points given as offsets from the start.
    for (const QPointF &curl :
         {QPointF(96, 100), QPointF(124, 96), QPointF(146, 106), QPointF(112, 122)})
        f.details << cubic(curl, curl + QPointF(6, -8), curl + QPointF(14, -2),
                           curl + QPointF(10, 6));
    return f;
}

Figure FigurePainter::bull()
{
    Figure f;
    addBeast(f, 118, 112, 60, 36, 14);
    f.parts << ellipse(86, 88, 32, 24);
    f.parts << ellipse(46, 108, 22, 27, 10) << ellipse(36, 130, 16, 11);
    f.parts << thick(cubic({40, 90}, {26, 86}, {14, 74}, {18, 52}), 10);
    f.parts << thick(cubic({58, 88}, {70, 80}, {76, 66}, {70, 48}), 10);
    // The tail ends at (180, 152), inside the tuft that follows, which spans y 147 to 165, so they
    // join.
    f.parts << thick(cubic({176, 102}, {186, 118}, {184, 138}, {180, 152}), 5);
    f.parts << ellipse(180, 156, 6, 9);
    f.details << ellipse(42, 104, 2.5, 2.5) << ellipse(30, 132, 2, 2) << ellipse(42, 133, 2, 2);
    f.details << cubic({70, 100}, {78, 118}, {78, 128}, {72, 140});
    return f;
}

Figure FigurePainter::twins()
{
    Figure f;
    // The twins stand 34 units either side of x 100, so the shapes of one are those of the other
    // at 200 - x: the outer arms start at 50 and 150.
    addPerson(f, 66, 24);
    addPerson(f, 134, 24);
    f.parts << limb({{50, 64}, {38, 100}, {36, 124}}, 10);
    f.parts << limb({{150, 64}, {162, 100}, {164, 124}}, 10);
    // Both inner arms end at (100, 96), which joins the twins' hands.
    f.parts << limb({{82, 64}, {100, 96}}, 10) << limb({{118, 64}, {100, 96}}, 10);
    // These reach down to y 39 and so cover the place of the eyes at y 38; the eyes still show,
    // because details are drawn after all the parts.
    f.parts << ellipse(66, 30, 17, 9) << ellipse(134, 30, 17, 9);
    return f;
}

Figure FigurePainter::crab()
{
    Figure f;
    // The whole crab is symmetrical about x 100: a shape at x has its partner at 200 - x, and both
    // must be moved together.
    f.parts << ellipse(100, 122, 50, 31);
    f.parts << limb({{90, 96}, {86, 76}}, 5) << limb({{110, 96}, {114, 76}}, 5);
    f.parts << ellipse(86, 73, 6, 6) << ellipse(114, 73, 6, 6);
    f.parts << limb({{60, 108}, {40, 88}, {34, 70}}, 12)
            << limb({{140, 108}, {160, 88}, {166, 70}}, 12);
    f.parts << ellipse(30, 52, 20, 26, -20) << ellipse(170, 52, 20, 26, 20);
    // Each wedge has its point at the centre of a claw and its two other corners outside it. The
    // jaws therefore open through the edge, outline included, instead of forming a closed hole.
    f.cuts << polygon({{30, 52}, {14, 24}, {36, 26}}) << polygon({{170, 52}, {186, 24}, {164, 26}});
    for (int i = 0; i < 3; ++i) {
        const double y = 120 + i * 12;
        f.parts << limb({{62, y}, {36, y + 8}, {24, y + 30}}, 7);
        f.parts << limb({{138, y}, {164, y + 8}, {176, y + 30}}, 7);
    }
    f.details << cubic({70, 120}, {90, 134}, {110, 134}, {130, 120});
    f.details << ellipse(86, 73, 2, 2) << ellipse(114, 73, 2, 2);
    return f;
}

Figure FigurePainter::lion()
{
    Figure f;
    addBeast(f, 118, 116, 56, 27, 13);
    f.parts << thick(cubic({170, 110}, {196, 104}, {186, 74}, {190, 62}), 6);
    f.parts << ellipse(191, 58, 8, 10);
    f.parts << spiky(56, 92, 30, 42, 14);
    f.parts << ellipse(52, 94, 20, 21);
    // The face lies within the mane and merges with it in gold, so this engraved ellipse is what
    // sets it apart.
    f.details << ellipse(54, 94, 20, 21);
    f.details << ellipse(45, 89, 2.5, 2.5) << ellipse(59, 89, 2.5, 2.5);
    f.details << polyline({{47, 102}, {52, 106}, {57, 102}});
    // Eight strokes of the mane, 45 degrees apart, from radius 24 to 36 around its centre; the
    // first runs from (80, 92) to (92, 92).
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        f.details << polyline({{56 + 24 * std::cos(a), 92 + 24 * std::sin(a)},
                               {56 + 36 * std::cos(a), 92 + 36 * std::sin(a)}});
    }
    return f;
}

Figure FigurePainter::maiden()
{
    Figure f;
    QPainterPath left(QPointF(92, 66));
    left.cubicTo(QPointF(60, 20), QPointF(22, 22), QPointF(14, 40));
    left.cubicTo(QPointF(30, 60), QPointF(40, 100), QPointF(78, 120));
    left.closeSubpath();
    // The right wing is the left one mirrored: the matrix maps x to 200 - x and keeps y, so (92,
    // 66) becomes (108, 66).
    f.parts << left << QTransform(-1, 0, 0, 1, 200, 0).map(left);
    // Feather lines fan out to x 28, 42, 56 and 70 at y 36, 54, 72 and 90, and to 200 - x on the
    // right. Writing 36.0 keeps the sum a double, since braces don't allow a variable int to be
    // narrowed to a QPointF coordinate.
    for (int i = 0; i < 4; ++i) {
        const double t = 28 + i * 14;
        f.details << polyline({{88, 72}, {t, 36.0 + i * 18}});
        f.details << polyline({{112, 72}, {200 - t, 36.0 + i * 18}});
    }
    f.parts << ellipse(100, 52, 18, 26);
    f.parts << ellipse(100, 36, 14, 15);
    QPainterPath dress(QPointF(88, 58));
    dress.lineTo(112, 58);
    dress.cubicTo(QPointF(118, 110), QPointF(132, 160), QPointF(136, 190));
    dress.cubicTo(QPointF(110, 196), QPointF(90, 196), QPointF(64, 190));
    dress.cubicTo(QPointF(68, 160), QPointF(82, 110), QPointF(88, 58));
    f.parts << dress;
    f.parts << limb({{110, 66}, {128, 90}, {140, 92}}, 9) << limb({{90, 66}, {84, 110}}, 9);
    f.parts << thick(cubic({142, 110}, {140, 90}, {146, 70}, {152, 46}), 4);
    // The grains alternate along the stalk: even ones at x 140 tilted by 30 degrees, odd ones at x
    // 154 tilted by -30, each 13 units below the last.
    for (int i = 0; i < 4; ++i)
        f.parts << ellipse(i % 2 ? 154 : 140, 54 + i * 13, 9, 4, i % 2 ? -30 : 30);
    f.details << cubic({90, 120}, {96, 150}, {96, 170}, {92, 192});
    f.details << cubic({110, 120}, {106, 150}, {108, 170}, {112, 192});
    f.details << ellipse(95, 34, 1.5, 1.5) << ellipse(105, 34, 1.5, 1.5);
    return f;
}

Figure FigurePainter::scalesBearer()
{
    Figure f;
    addPerson(f, 58, 30);
    f.parts << limb({{44, 70}, {34, 104}, {34, 128}}, 10);
    f.parts << limb({{72, 70}, {104, 58}, {132, 40}}, 10);
    f.parts << ellipse(134, 38, 7, 7);
    f.parts << limb({{134, 40}, {134, 60}}, 5);
    f.parts << limb({{90, 60}, {178, 60}}, 7);
    // The pans hang 42 units either side of the pivot at x 134. For x 92 the cords end at 74 and
    // 110, and the pan spans 66 to 118 from y 108 down, so it takes in both cord ends at y 110.
    for (const double x : {92.0, 176.0}) {
        f.parts << limb({{x, 60}, {x - 18, 110}}, 4) << limb({{x, 60}, {x + 18, 110}}, 4);
        QPainterPath pan(QPointF(x - 26, 108));
        pan.cubicTo(QPointF(x - 20, 130), QPointF(x + 20, 130), QPointF(x + 26, 108));
        pan.closeSubpath();
        f.parts << pan;
    }
    f.parts << ellipse(134, 60, 6, 6);
    return f;
}

Figure FigurePainter::scorpion()
{
    Figure f;
    f.parts << ellipse(86, 124, 38, 21);
    const QPointF segments[] = {{124, 122}, {142, 116}, {158, 104}, {168, 88},
                                {170, 70},  {162, 54},  {148, 46}};
    // The tail thins by 0.9 per segment, from 13 to 7.6 at the seventh. Where neighbours overlap,
    // the gold hides the edge between them, so every circle is engraved as well.
    double radius = 13;
    for (const QPointF &s : segments) {
        f.parts << ellipse(s.x(), s.y(), radius, radius);
        f.details << ellipse(s.x(), s.y(), radius, radius);
        radius -= 0.9;
    }
    QPainterPath sting(QPointF(146, 40));
    sting.cubicTo(QPointF(130, 36), QPointF(120, 44), QPointF(118, 62));
    sting.cubicTo(QPointF(126, 52), QPointF(136, 52), QPointF(148, 54));
    sting.closeSubpath();
    f.parts << sting;
    // Claws, cuts and legs are mirrored about the body's axis at y 124: 72 pairs with 176, and 110
    // with 138.
    f.parts << limb({{56, 114}, {36, 96}, {28, 84}}, 9)
            << limb({{56, 134}, {36, 152}, {28, 164}}, 9);
    f.parts << ellipse(22, 72, 12, 17, 30) << ellipse(22, 176, 12, 17, -30);
    f.cuts << polygon({{22, 74}, {8, 54}, {26, 56}}) << polygon({{22, 174}, {8, 194}, {26, 192}});
    for (int i = 0; i < 4; ++i) {
        const double x = 70 + i * 12;
        f.parts << limb({{x, 110}, {x - 8, 90}, {x - 14, 82}}, 5);
        f.parts << limb({{x, 138}, {x - 8, 158}, {x - 14, 166}}, 5);
    }
    for (int i = 0; i < 4; ++i)
        f.details << polyline({{64.0 + i * 12, 108}, {64.0 + i * 12, 140}});
    return f;
}

Figure FigurePainter::centaur()
{
    Figure f;
    // This beast faces right, while addBeast makes one facing left, so the body and legs are laid
    // out here point by point.
    f.parts << ellipse(80, 126, 50, 24);
    f.parts << limb({{112, 140}, {124, 162}, {122, 186}}, 10) << limb({{100, 144}, {104, 186}}, 10);
    f.parts << limb({{54, 140}, {46, 162}, {50, 186}}, 10) << limb({{68, 144}, {64, 186}}, 10);
    f.parts << thick(cubic({32, 118}, {14, 122}, {10, 140}, {14, 160}), 9);
    f.parts << polygon({{106, 118}, {128, 118}, {126, 64}, {108, 64}});
    f.parts << ellipse(117, 48, 12, 13);
    f.parts << limb({{122, 70}, {150, 78}, {166, 80}}, 8)
            << limb({{112, 72}, {126, 82}, {134, 80}}, 8);
    QPainterPath bow(QPointF(156, 18));
    bow.cubicTo(QPointF(186, 40), QPointF(186, 120), QPointF(156, 142));
    f.parts << thick(bow, 6);
    // The string runs from tip to tip of the bow through (134, 80), where the drawing arm ends and
    // the arrow begins; the three have to move together.
    f.parts << limb({{156, 18}, {134, 80}, {156, 142}}, 2.5);
    f.parts << limb({{134, 80}, {190, 80}}, 4);
    f.parts << polygon({{198, 80}, {184, 72}, {186, 88}});
    f.details << ellipse(121, 46, 1.8, 1.8);
    f.details << cubic({110, 112}, {112, 118}, {122, 120}, {130, 116});
    return f;
}

Figure FigurePainter::seaGoat()
{
    Figure f;
    f.parts << ellipse(44, 66, 16, 21, 25) << ellipse(32, 82, 10, 8);
    f.parts << thick(cubic({50, 48}, {62, 24}, {88, 16}, {104, 26}), 9);
    f.parts << thick(cubic({42, 48}, {50, 22}, {74, 8}, {90, 12}), 7);
    f.parts << polygon({{34, 86}, {42, 86}, {36, 106}});
    f.parts << ellipse(76, 100, 32, 28);
    f.parts << limb({{66, 118}, {50, 138}, {60, 156}}, 10)
            << limb({{84, 122}, {76, 146}, {88, 162}}, 10);
    const QPointF tail[] = {{104, 110}, {124, 122}, {144, 130}, {162, 128},
                            {174, 116}, {176, 100}, {168, 88},  {156, 86}};
    // Each circle of the tail has 0.82 times the radius of the one before: 24, 19.7, 16.1 and so
    // on, down to about 6 at the eighth.
    double radius = 24;
    for (const QPointF &t : tail) {
        f.parts << ellipse(t.x(), t.y(), radius, radius);
        radius *= 0.82;
    }
    f.parts << polygon(
        {{154, 86}, {136, 62}, {150, 70}, {150, 54}, {160, 72}, {168, 60}, {164, 84}});
    // The radii are worked out again from 24 and 0.82, so these numbers must match the loop above.
    // A ring has 60% of its circle's radius, such as 11.8 in the circle of 19.7 at i = 1; the
    // first circle and the last two get none.
    for (int i = 1; i < 6; ++i)
        f.details << ellipse(tail[i].x(), tail[i].y(), 24 * std::pow(0.82, i) * 0.6,
                             24 * std::pow(0.82, i) * 0.6);
    f.details << ellipse(40, 62, 2.5, 2.5);
    return f;
}

Figure FigurePainter::waterBearer()
{
    Figure f;
    addPerson(f, 76, 32);
    f.parts << limb({{62, 72}, {52, 106}, {54, 130}}, 10);
    f.parts << limb({{90, 72}, {100, 52}, {108, 40}}, 10);
    f.parts << ellipse(116, 50, 22, 15, 30);
    f.parts << limb({{128, 62}, {138, 70}}, 10);
    f.parts << thick(cubic({98, 36}, {92, 24}, {110, 22}, {112, 34}), 4);
    QPainterPath water(QPointF(142, 74));
    water.cubicTo(QPointF(156, 96), QPointF(140, 116), QPointF(154, 136));
    water.cubicTo(QPointF(166, 154), QPointF(148, 170), QPointF(160, 192));
    // Accents are filled after the gold and in their own colour, so the water lies over the parts
    // without merging with them. This is the only figure with accents, and the only one that sets
    // accentColour.
    f.accents << thick(water, 12);
    f.accents << ellipse(150, 192, 22, 6);
    f.accentColour = QColor(150, 210, 250);
    f.details << cubic({148, 84}, {152, 100}, {144, 112}, {150, 128});
    return f;
}

Figure FigurePainter::fishes()
{
    Figure f;
    addFish(f, 92, 62, 1);
    addFish(f, 108, 142, -1);
    // Runs from the first fish's mouth at 92 + 58 = 150 to the second one's tail; the other cord
    // goes from the second mouth at 108 - 58 = 50 to the first tail.
    QPainterPath cord(QPointF(150, 64));
    cord.cubicTo(QPointF(196, 72), QPointF(196, 120), QPointF(186, 142));
    f.parts << thick(cord, 5);
    QPainterPath back(QPointF(50, 142));
    back.cubicTo(QPointF(4, 132), QPointF(4, 84), QPointF(14, 62));
    f.parts << thick(back, 5);
    return f;
}
