// nembrisca-masks: writes the shape masks that ship in data/Masks.
//
// Every mask is a JPEG picture of 725 x 513 pixels, the landscape A-series form that the program
// brings every mask to: white where words go, black where none may go. The two-band mask also
// holds middle grey (808080), the area that "Mask 2" fills. Each shape is drawn with QPainter from
// a path built below, so it can be changed here and made again:
//
// usage: nembrisca-masks OUTPUT_FOLDER [NAME...]
//   (without names every mask is written; a name is the file name without "m_" and ".jpg")

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// The canvas size in pixels. The shape boxes and the centre of the sun follow from these two
// values, but the sun's radii are fixed numbers: its ray tips lie 246 pixels from the centre, so a
// height below 492 would cut off the upper and lower ones.
constexpr int kWidth = 725;
constexpr int kHeight = 513;
constexpr double kPi = std::numbers::pi;
const QColor kWhite(255, 255, 255);
const QColor kGrey(0x80, 0x80, 0x80);

// Scales and centres a path into the box (keeping its proportions).
QPainterPath FitInto(const QPainterPath& path, const QRectF& box)
{
    // Both sides of the bounds are divisors, so the path must have some width and some height. The
    // smaller ratio wins, which keeps the whole shape inside the box: bounds of 2 x 2 in a box of
    // 681 x 473 give min(340.5, 236.5) = 236.5, and the shape fills the height.
    const QRectF bounds = path.boundingRect();
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    // QTransform applies the step added last to a point first. Read from the bottom up: the middle
    // of the path moves to the origin, the path is scaled there, and the result moves to the
    // middle of the box. In another order the scaling would also shift the shape.
    QTransform transform;
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

// The usual box of a shape: the canvas less a margin of about 4 %.
QRectF ShapeBox()
{
    // That is 681 x 473 pixels with its middle at (362.5, 256.5), the middle of the canvas, so a
    // shape fitted into it is centred. The two margins differ slightly; keep left equal to right
    // and top equal to bottom if they change.
    return {22.0, 20.0, kWidth - 44.0, kHeight - 40.0};
}

QPainterPath Polygon(const std::vector<QPointF>& points)
{
    QPainterPath path;
    // Winding fill: an outline that crosses itself stays filled instead of opening a hole.
    path.setFillRule(Qt::WindingFill);
    // The points are joined in the order given, and closing the subpath draws the edge from the
    // last point back to the first, so callers don't repeat the first point. Clockwise and
    // anticlockwise lists fill the same area.
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    return path;
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry, double degrees = 0.0)
{
    // The ellipse is built round the origin, so the rotation turns it about its own centre before
    // it is moved to (cx, cy). As y grows downwards, positive degrees turn clockwise on the
    // picture: the apple's leaf, at -28, has its right end raised.
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform transform;
    transform.translate(cx, cy);
    transform.rotate(degrees);
    return transform.map(path);
}

QPainterPath Circle(double cx, double cy, double r)
{
    return Ellipse(cx, cy, r, r);
}

// Here x and y are the upper left corner before any turning, while the path is built round the
// origin so that it rotates about its own middle. Adding half the size converts one to the other:
// the door of the house, Rect(-45, 110, 90, 140), gets its centre at (0, 180).
QPainterPath Rect(double x, double y, double w, double h, double radius = 0.0, double degrees = 0.0)
{
    QPainterPath path;
    if (radius > 0.0)
        path.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), radius, radius);
    else
        path.addRect(QRectF(-w / 2, -h / 2, w, h));
    QTransform transform;
    transform.translate(x + w / 2, y + h / 2);
    transform.rotate(degrees);
    return transform.map(path);
}

// A thick line along a path (for stems, tails, legs): its outline as a filled area.
QPainterPath Stroke(const QPainterPath& line, double width)
{
    // The width is the full thickness, half on each side of the line, and the round caps reach the
    // same half beyond the ends. A line may hold several separate pieces, each begun with moveTo;
    // the legs of the bird and the dog are stroked in one call that way.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).united(QPainterPath());
}

QPainterPath Unite(std::initializer_list<QPainterPath> parts)
{
    // Joining the areas one by one, instead of adding the outlines to one path, keeps places where
    // parts overlap filled. The final simplification merges the subpaths and drops edges that
    // cross inside the shape. A cut-out has to be subtracted after this call, or a later part
    // could fill it again.
    QPainterPath all;
    for (const QPainterPath& part : parts)
        all = all.united(part);
    return all.simplified();
}

// ---- The shapes, each in its own coordinates; the writer fits them to the canvas.

QPainterPath Heart()
{
    // One point per degree round a closed curve. At i = 0 the formula gives (0, 5), the notch
    // between the lobes, and at i = 180 it gives (0, -17), the lower tip. The y value is negated
    // when stored, because y grows downwards on the canvas; without that the heart would stand on
    // its head.
    std::vector<QPointF> points;
    for (int i = 0; i < 360; ++i) {
        const double t = 2.0 * kPi * i / 360.0;
        const double x = 16.0 * std::pow(std::sin(t), 3);
        const double y = 13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t);
        points.emplace_back(x, -y);
    }
    return Polygon(points);
}

QPainterPath Star()
{
    // Ten corners, 36 degrees apart, alternate between the outer radius 1 and the inner radius
    // 0.47. Starting at -90 degrees puts the first one, (0, -1), at the top; the next is about
    // (0.28, -0.38). An inner radius of about 0.38 would give the classic star with straight lines
    // from tip to tip, so a larger one makes stouter arms.
    std::vector<QPointF> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 1.0 : 0.47;
        const double a = -kPi / 2 + kPi * i / 5.0;
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return Polygon(points);
}

QPainterPath CircleShape()
{
    // The radius is arbitrary, since FitInto scales the result: in the usual box this becomes a
    // disc 473 pixels across.
    return Circle(0, 0, 1);
}

QPainterPath Cloud()
{
    // The bar at the end closes the underside. Its corner radius is half its height, which makes
    // its ends half circles, and its lower edge at y 150 is also the lowest point of the two
    // outermost circles (80 + 70 and 90 + 60), so the cloud gets a nearly flat base.
    return Unite({Circle(-150, 40, 90), Circle(-60, -30, 120), Circle(70, -60, 140), Circle(180, 20, 100),
                  Circle(240, 80, 70), Circle(-230, 90, 60), Rect(-230, 60, 470, 90, 45)});
}

QPainterPath SpeechBubble()
{
    const QPainterPath body = Rect(-300, -180, 600, 300, 110);
    // Two corners of the tail lie inside the body, whose lower edge is at y 120, so the union
    // leaves no seam; just the part towards the tip at y 230 shows.
    const QPainterPath tail = Polygon({{-150, 90}, {-40, 100}, {-210, 230}});
    return Unite({body, tail});
}

QPainterPath Apple()
{
    QPainterPath body = Unite(
        {Circle(-70, 10, 150), Circle(70, 10, 150), Ellipse(-45, 110, 95, 70), Ellipse(45, 110, 95, 70)});
    // The dip where the stem grows, and the small one at the bottom.
    body = body.subtracted(Ellipse(0, -150, 45, 28)).subtracted(Ellipse(0, 186, 22, 12));
    // The stem joins after the dip is cut. It runs from y -120 up to -235, straight through the
    // dip's ellipse at y -178 to -122, so uniting it with the body earlier would let the cut sever
    // it.
    QPainterPath stemLine;
    stemLine.moveTo(0, -120);
    stemLine.cubicTo(0, -170, 8, -200, 30, -235);
    const QPainterPath stem = Stroke(stemLine, 24);
    const QPainterPath leaf = Ellipse(75, -195, 62, 26, -28);
    return Unite({body, stem, leaf});
}

QPainterPath Tree()
{
    const QPainterPath crown =
        Unite({Circle(0, -140, 120), Circle(-120, -60, 105), Circle(120, -60, 105), Circle(-60, 20, 100),
               Circle(70, 20, 100), Circle(-165, 30, 70), Circle(170, 30, 70), Circle(0, -40, 120)});
    // The trunk begins at y 60, inside the circles of the crown, so the two join without a gap,
    // and it flares from 80 units wide there to 180 at the ground.
    const QPainterPath trunk = Polygon({{-40, 60}, {40, 60}, {52, 255}, {90, 280}, {-90, 280}, {-52, 255}});
    QPainterPath branchLeft;
    branchLeft.moveTo(-15, 120);
    branchLeft.lineTo(-90, 60);
    QPainterPath branchRight;
    branchRight.moveTo(15, 100);
    branchRight.lineTo(85, 50);
    return Unite({crown, trunk, Stroke(branchLeft, 26), Stroke(branchRight, 26)});
}

QPainterPath House()
{
    const QPainterPath walls = Rect(-200, -20, 400, 270);
    const QPainterPath roof = Polygon({{-260, 0}, {0, -230}, {260, 0}});
    // The chimney reaches down to y -50. At its outer edge, x 170, the slope of the roof is at
    // about y -80, so its foot stays hidden in the roof and no gap opens beneath it.
    const QPainterPath chimney = Rect(110, -200, 60, 150);
    QPainterPath house = Unite({walls, roof, chimney});
    // The openings are cut after walls and roof are joined. The door ends at y 250, the lower edge
    // of the walls, so it opens to the outside, while the windows are closed holes.
    house = house.subtracted(Rect(-45, 110, 90, 140, 8)); // the door
    house = house.subtracted(Rect(-160, 40, 80, 70));     // the windows
    house = house.subtracted(Rect(80, 40, 80, 70));
    return house;
}

QPainterPath Bird()
{
    // A small songbird perched on a twig, facing left.
    const QPainterPath body = Ellipse(20, 20, 170, 115, -12);
    const QPainterPath head = Circle(-130, -90, 80);
    const QPainterPath beak = Polygon({{-195, -115}, {-265, -80}, {-195, -70}});
    const QPainterPath tail = Polygon({{140, -10}, {330, -110}, {345, -60}, {170, 60}});
    const QPainterPath wing = Ellipse(70, -10, 110, 55, -20);
    // Two separate lines in one path. They start inside the body and end at y 190, where the thick
    // twig covers their ends, so body, legs and twig form one connected area.
    QPainterPath legs;
    legs.moveTo(0, 120);
    legs.lineTo(-10, 190);
    legs.moveTo(60, 115);
    legs.lineTo(55, 190);
    QPainterPath twig;
    twig.moveTo(-200, 195);
    twig.lineTo(260, 180);
    QPainterPath bird = Unite({body, head, beak, tail, wing, Stroke(legs, 16), Stroke(twig, 22)});
    // The eye lies wholly inside the head, so it must be cut from the finished union to appear as
    // a black hole.
    return bird.subtracted(Circle(-150, -105, 14)); // the eye
}

QPainterPath Cat()
{
    // A cat sitting, seen from the side, its tail curled round its feet.
    const QPainterPath body = Unite({Ellipse(0, 90, 150, 170), Ellipse(-20, 200, 170, 70)});
    const QPainterPath head = Ellipse(-40, -135, 105, 95);
    // Each ear has two corners inside the head ellipse and one outside, so no line shows where it
    // joins. The same holds if an ear is moved only as long as its base stays within the head.
    const QPainterPath earLeft = Polygon({{-135, -150}, {-130, -280}, {-55, -205}});
    const QPainterPath earRight = Polygon({{-15, -215}, {60, -280}, {60, -140}});
    const QPainterPath neck = Ellipse(-20, -50, 85, 80);
    // Two curves joined at (250, 20). The control points on both sides of the joint, (300, 120)
    // and (230, -30), lie nearly on one line through it, which keeps the bend smooth; move them
    // together. The tail starts inside the body so that its round end doesn't show.
    QPainterPath tailLine;
    tailLine.moveTo(120, 230);
    tailLine.cubicTo(260, 240, 300, 120, 250, 20);
    tailLine.cubicTo(230, -30, 260, -70, 290, -60);
    return Unite({body, head, earLeft, earRight, neck, Stroke(tailLine, 44)});
}

QPainterPath Dog()
{
    // A dog standing, seen from the side, facing left: long body, snout, floppy ear, tail up.
    const QPainterPath body = Rect(-150, -40, 330, 140, 60);
    const QPainterPath chest = Ellipse(-120, 40, 80, 80);
    const QPainterPath neck = Polygon({{-170, -150}, {-90, -160}, {-60, 20}, {-150, 40}});
    const QPainterPath head = Ellipse(-160, -160, 75, 65);
    const QPainterPath snout = Rect(-290, -175, 140, 70, 30);
    const QPainterPath nose = Circle(-285, -160, 22);
    const QPainterPath ear = Ellipse(-120, -130, 30, 70, 18);
    QPainterPath legs;
    legs.moveTo(-130, 60);
    legs.lineTo(-135, 230);
    legs.moveTo(-70, 70);
    legs.lineTo(-60, 230);
    legs.moveTo(120, 60);
    legs.lineTo(100, 230);
    legs.moveTo(160, 50);
    legs.lineTo(175, 230);
    QPainterPath tail;
    tail.moveTo(160, -20);
    tail.cubicTo(230, -40, 250, -110, 240, -170);
    // Each foot is a short line across the lower end of a leg. With its round caps the first one
    // covers x -165 to -105, a little wider than the leg above it, which covers -156 to -114.
    QPainterPath feet;
    feet.moveTo(-150, 232);
    feet.lineTo(-120, 232);
    feet.moveTo(-78, 232);
    feet.lineTo(-45, 232);
    feet.moveTo(82, 232);
    feet.lineTo(115, 232);
    feet.moveTo(160, 232);
    feet.lineTo(192, 232);
    QPainterPath dog =
        Unite({body, chest, neck, head, snout, nose, Stroke(legs, 42), Stroke(tail, 30), Stroke(feet, 30)});
    dog = dog.subtracted(Circle(-175, -185, 11)); // the eye
    // The ear is left out of the union above, where it would vanish into the head. A slightly
    // larger ellipse, shifted by 5 units right and down, is cut out first and the ear is put back
    // into the hole. What remains is a dark rim, about 12 units wide on the right and closing to
    // almost nothing on the left.
    dog = dog.subtracted(Ellipse(-115, -125, 36, 76, 18)).united(ear);
    return dog.simplified();
}

QPainterPath Fish()
{
    QPainterPath body;
    // The lower curve mirrors the upper one, and they meet at the nose (-300, 0) and at (200, 0).
    // The tail starts at x 170, inside the body, so the two overlap rather than touch at a point.
    body.moveTo(-300, 0);
    body.cubicTo(-220, -170, 80, -190, 200, 0);
    body.cubicTo(80, 190, -220, 170, -300, 0);
    const QPainterPath tail = Polygon({{170, 0}, {330, -150}, {300, 0}, {330, 150}});
    const QPainterPath fin = Polygon({{-80, -120}, {10, -230}, {80, -120}});
    const QPainterPath belly = Polygon({{-40, 110}, {10, 190}, {60, 110}});
    QPainterPath fish = Unite({body, tail, fin, belly});
    fish = fish.subtracted(Circle(-200, -30, 20)); // the eye
    QPainterPath gill;
    gill.moveTo(-120, -80);
    gill.cubicTo(-90, -30, -90, 30, -120, 80);
    // Subtracting the stroked line leaves the gill as a black curve in the white body. It comes
    // last because a union after it could cover the line.
    return fish.subtracted(Stroke(gill, 14));
}

QPainterPath Butterfly()
{
    // Left and right wings are mirror images: the x of the centre and the angle change sign, the
    // rest is equal. Change them in pairs, or the butterfly becomes lopsided.
    const QPainterPath upperLeft = Ellipse(-150, -90, 150, 115, -30);
    const QPainterPath upperRight = Ellipse(150, -90, 150, 115, 30);
    const QPainterPath lowerLeft = Ellipse(-105, 120, 100, 85, 35);
    const QPainterPath lowerRight = Ellipse(105, 120, 100, 85, -35);
    const QPainterPath body = Ellipse(0, 20, 24, 170);
    const QPainterPath head = Circle(0, -160, 30);
    QPainterPath antennae;
    antennae.moveTo(-8, -180);
    antennae.cubicTo(-30, -240, -60, -270, -95, -275);
    antennae.moveTo(8, -180);
    antennae.cubicTo(30, -240, 60, -270, 95, -275);
    QPainterPath butterfly = Unite({upperLeft, upperRight, lowerLeft, lowerRight, body, head,
                                    Stroke(antennae, 12), Circle(-95, -275, 14), Circle(95, -275, 14)});
    // A thin dark gap between the wings and the body shows the shape.
    QPainterPath gaps;
    // With a width of 10 the gaps cover x 25 to 35 on each side. The body is at most 24 wide to
    // either side of the middle, so they trim the wings and leave the body whole.
    gaps.moveTo(-30, -120);
    gaps.lineTo(-30, 170);
    gaps.moveTo(30, -120);
    gaps.lineTo(30, 170);
    butterfly = butterfly.subtracted(Stroke(gaps, 10));
    return butterfly.united(body).simplified();
}

QPainterPath Leaf()
{
    QPainterPath blade;
    blade.moveTo(-250, 0);
    blade.cubicTo(-150, -190, 150, -190, 260, 0);
    blade.cubicTo(150, 190, -150, 190, -250, 0);
    QPainterPath stem;
    stem.moveTo(-240, 0);
    stem.lineTo(-330, 40);
    QPainterPath leaf = Unite({blade, Stroke(stem, 22)});
    QPainterPath veins;
    // The midrib stops at x -200 and 200, while the blade runs from -250 to 260, so the two halves
    // of the leaf stay joined at both ends.
    veins.moveTo(-200, 0);
    veins.lineTo(200, 0);
    // Four pairs of side veins start on the midrib at x -130, -50, 30 and 110. Each runs 70 units
    // to the right, and its height shrinks from 90 to 82, 74 and 66 as the blade narrows towards
    // the tip.
    for (int i = 0; i < 4; ++i) {
        const double x = -130 + i * 80;
        veins.moveTo(x, 0);
        veins.lineTo(x + 70, -90 + i * 8);
        veins.moveTo(x, 0);
        veins.lineTo(x + 70, 90 - i * 8);
    }
    leaf = leaf.subtracted(Stroke(veins, 9));
    // The turn is anticlockwise and lifts the tip. It is done here, before the fitting, so that
    // FitInto measures the bounds of the leaf as it is finally drawn.
    QTransform turn;
    turn.rotate(-25);
    return turn.map(leaf);
}

QPainterPath LightBulb()
{
    const QPainterPath glass =
        Unite({Circle(0, -70, 170), Polygon({{-115, 40}, {115, 40}, {70, 150}, {-70, 150}})});
    // The base starts at y 160, ten units below the glass, which leaves a dark line between them.
    // The two grooves, at y 192 to 202 and 226 to 236, are 5 units wider than the base on each
    // side, so they cut right through and split it into three bands.
    QPainterPath base = Rect(-75, 160, 150, 110, 18);
    for (int i = 0; i < 2; ++i)
        base = base.subtracted(Rect(-80, 192 + i * 34, 160, 10));
    const QPainterPath tip = Ellipse(0, 282, 40, 22);
    QPainterPath bulb = Unite({glass, base, tip});
    // The filament as a dark line inside the glass.
    QPainterPath filament;
    // Both ends stop at y 140, and the round caps reach 146, short of the lower edge of the glass
    // at 150. If they reached that edge, the area within the filament would be cut off from the
    // rest of the glass.
    filament.moveTo(-40, 140);
    filament.lineTo(-40, -40);
    filament.lineTo(-20, -70);
    filament.lineTo(0, -40);
    filament.lineTo(20, -70);
    filament.lineTo(40, -40);
    filament.lineTo(40, 140);
    return bulb.subtracted(Stroke(filament, 12));
}

QPainterPath MusicNote()
{
    // Two beamed eighth notes.
    const QPainterPath headLeft = Ellipse(-150, 170, 85, 60, -22);
    const QPainterPath headRight = Ellipse(150, 120, 85, 60, -22);
    const QPainterPath stemLeft = Rect(-100, -150, 34, 320);
    const QPainterPath stemRight = Rect(200, -200, 34, 320);
    // The beam's outer corners sit on the outer top corners of the stems, (-100, -150) and (234,
    // -200). The right note is 50 units higher than the left in head, stem and beam alike, so a
    // change of slant has to move all three.
    const QPainterPath beam = Polygon({{-100, -150}, {234, -200}, {234, -120}, {-100, -70}});
    return Unite({headLeft, headRight, stemLeft, stemRight, beam});
}

QPainterPath Lightning()
{
    // The bolt is 290 units wide and 600 tall, so its height decides the scale: 473 / 600, about
    // 0.79.
    return Polygon({{40, -300}, {-140, 30}, {-10, 30}, {-70, 300}, {150, -60}, {20, -60}, {110, -300}});
}

QPainterPath Rocket()
{
    QPainterPath body;
    body.moveTo(0, -300);
    body.cubicTo(90, -220, 95, -60, 80, 140);
    body.lineTo(-80, 140);
    body.cubicTo(-95, -60, -90, -220, 0, -300);
    const QPainterPath finLeft = Polygon({{-80, 20}, {-170, 140}, {-160, 200}, {-80, 140}});
    const QPainterPath finRight = Polygon({{80, 20}, {170, 140}, {160, 200}, {80, 140}});
    const QPainterPath nozzle = Polygon({{-55, 140}, {55, 140}, {70, 175}, {-70, 175}});
    // The flame begins at y 185 and the nozzle ends at 175; the 10 units between them stay black
    // and set the flame apart.
    const QPainterPath flame = Polygon({{-55, 185}, {0, 330}, {55, 185}, {25, 230}, {0, 195}, {-25, 230}});
    QPainterPath rocket = Unite({body, finLeft, finRight, nozzle, flame});
    // Cutting a radius of 42 and then filling 26 leaves a black ring 16 units wide. The other
    // order would erase the pane.
    rocket = rocket.subtracted(Circle(0, -110, 42)); // the window
    rocket = rocket.united(Circle(0, -110, 26));     // with its pane
    // Upright, the rocket is 630 units tall and would fit at a scale of only 0.75. Leaning 40
    // degrees clockwise it needs less height, so FitInto can draw it larger on the landscape
    // canvas.
    QTransform turn;
    turn.rotate(40);
    return turn.map(rocket.simplified());
}

// The continents in longitude and latitude (degrees, east and north positive), drawn in a plain
// cylindrical projection.
QPainterPath WorldMap()
{
    using Outline = std::vector<std::pair<double, double>>;
    // Each list follows a coast point by point; Polygon closes it, and either direction works. The
    // extremes set the scale of the whole map: longitude -166 to 180 is 346 units, latitude -54 to
    // 83 is 171.25 after stretching, so the width decides. A point beyond these limits would
    // shrink or shift everything else.
    const std::vector<Outline> land = {
        // North America
        {{-166, 68}, {-157, 71}, {-141, 70}, {-128, 70}, {-110, 68}, {-96, 70},  {-86, 70},  {-82, 66},
         {-76, 62},  {-64, 60},  {-60, 55},  {-56, 52},  {-66, 45},  {-70, 42},  {-75, 38},  {-76, 35},
         {-81, 31},  {-80, 25},  {-82, 27},  {-85, 30},  {-90, 29},  {-97, 27},  {-97, 22},  {-92, 19},
         {-87, 21},  {-88, 16},  {-84, 12},  {-80, 8},   {-77, 8},   {-79, 7},   {-83, 8},   {-86, 12},
         {-92, 14},  {-96, 16},  {-105, 20}, {-109, 24}, {-112, 29}, {-114, 31}, {-110, 24}, {-115, 28},
         {-117, 32}, {-121, 35}, {-124, 40}, {-124, 47}, {-130, 54}, {-138, 59}, {-147, 61}, {-153, 59},
         {-158, 57}, {-165, 55}, {-160, 59}, {-164, 63}},
        // Greenland
        {{-73, 78},
         {-60, 82},
         {-35, 83},
         {-20, 80},
         {-20, 75},
         {-22, 70},
         {-32, 68},
         {-42, 61},
         {-48, 61},
         {-53, 66},
         {-55, 70},
         {-60, 76}},
        // Baffin Island and the northern islands
        {{-80, 73}, {-68, 71}, {-62, 67}, {-66, 63}, {-76, 64}, {-82, 69}},
        {{-122, 76}, {-100, 79}, {-85, 80}, {-80, 76}, {-95, 74}, {-110, 72}, {-120, 73}},
        // Cuba
        {{-85, 22}, {-80, 23.5}, {-74, 20}, {-78, 20}},
        // South America
        {{-80, 9},   {-77, 8},   {-72, 12},  {-64, 11},  {-60, 9},   {-52, 5},   {-50, 0},
         {-45, -2},  {-35, -5},  {-35, -9},  {-39, -15}, {-40, -22}, {-48, -26}, {-53, -34},
         {-58, -38}, {-62, -41}, {-65, -46}, {-68, -52}, {-72, -54}, {-75, -50}, {-73, -40},
         {-71, -30}, {-70, -18}, {-76, -14}, {-80, -6},  {-81, -2},  {-78, 2},   {-79, 7}},
        // Europe and Asia
        {{-9, 37},  {-9, 43},  {-2, 43},  {-1, 46},  {-5, 48},  {2, 51},   {5, 53},   {8, 54},   {8, 57},
         {10, 58},  {11, 55},  {13, 54},  {20, 55},  {22, 58},  {24, 60},  {30, 60},  {22, 61},  {21, 64},
         {25, 66},  {22, 66},  {17, 63},  {19, 60},  {16, 56},  {12, 56},  {10, 59},  {6, 58},   {5, 62},
         {12, 65},  {15, 68},  {20, 70},  {26, 71},  {31, 70},  {41, 67},  {44, 68},  {55, 68},  {60, 70},
         {68, 72},  {72, 72},  {80, 73},  {88, 75},  {100, 78}, {106, 77}, {113, 74}, {125, 73}, {140, 72},
         {150, 71}, {160, 70}, {170, 70}, {180, 68}, {180, 65}, {178, 64}, {170, 60}, {163, 58}, {160, 54},
         {156, 51}, {156, 57}, {162, 62}, {150, 60}, {142, 59}, {137, 55}, {141, 52}, {140, 48}, {135, 43},
         {130, 42}, {128, 38}, {126, 35}, {126, 38}, {124, 40}, {121, 39}, {122, 37}, {119, 35}, {121, 32},
         {122, 30}, {120, 25}, {116, 22}, {110, 21}, {108, 18}, {109, 12}, {106, 9},  {104, 10}, {100, 13},
         {100, 8},  {103, 2},  {104, 1},  {101, 3},  {98, 8},   {98, 14},  {95, 16},  {94, 19},  {92, 22},
         {88, 22},  {86, 20},  {80, 15},  {80, 10},  {77, 8},   {74, 14},  {73, 20},  {70, 22},  {67, 25},
         {62, 25},  {57, 26},  {56, 27},  {52, 28},  {50, 30},  {48, 29},  {51, 24},  {56, 24},  {58, 23},
         {59, 21},  {55, 17},  {52, 16},  {45, 13},  {43, 13},  {39, 21},  {35, 28},  {34, 28},  {33, 31},
         {35, 33},  {36, 36},  {30, 36},  {27, 37},  {26, 40},  {23, 40},  {24, 38},  {22, 37},  {21, 39},
         {19, 42},  {16, 43},  {13, 45},  {12, 44},  {15, 40},  {16, 38},  {18, 40},  {16, 41},  {12, 42},
         {10, 44},  {8, 44},   {4, 43},   {3, 42},   {0, 39},   {-2, 37},  {-5, 36}},
        // Britain, Ireland and Iceland
        {{-5, 50}, {1, 51}, {2, 53}, {-1, 55}, {-2, 57}, {-4, 59}, {-6, 58}, {-5, 55}, {-3, 54}, {-5, 52}},
        {{-10, 52}, {-6, 52}, {-6, 55}, {-8, 55}, {-10, 54}},
        {{-24, 65}, {-22, 66.5}, {-15, 66.5}, {-13, 65}, {-18, 63.5}},
        // Novaya Zemlya
        {{52, 71}, {56, 74}, {68, 77}, {60, 74}},
        // Africa and Madagascar
        {{-17, 21},  {-16, 27}, {-10, 30}, {-6, 35},  {10, 37},  {11, 33},  {20, 31},  {30, 31},
         {32, 30.5}, {33, 28},  {36, 22},  {38, 16},  {42, 12},  {51, 12},  {48, 5},   {40, -3},
         {40, -10},  {41, -15}, {35, -24}, {33, -27}, {28, -33}, {20, -35}, {18, -32}, {12, -18},
         {13, -12},  {9, -1},   {10, 4},   {5, 6},    {-4, 5},   {-8, 4},   {-13, 8},  {-17, 13}},
        {{44, -16}, {50, -15}, {47, -25}, {44, -24}, {43, -20}},
        // Sri Lanka, Japan, the Philippines and the islands of the East Indies
        {{80, 10}, {82, 8}, {81, 6}, {79.7, 7}},
        {{130, 31},
         {135, 34},
         {140, 36},
         {142, 40},
         {141, 45},
         {145, 44},
         {141, 41},
         {140, 38},
         {136, 35},
         {131, 33}},
        {{120, 18}, {122, 18}, {126, 8}, {123, 7}, {121, 12}},
        {{95, 5}, {98, 4}, {104, -2}, {106, -6}, {102, -4}, {96, 2}},
        {{106, -6}, {114, -7}, {114, -8.5}, {106, -7.5}},
        {{109, 2}, {111, -3}, {116, -4}, {118, 1}, {117, 7}, {113, 3}},
        {{119, 1}, {125, 1}, {121, -2}, {123, -5}, {120, -5}},
        {{131, -1}, {138, -2}, {145, -5}, {150, -10}, {142, -9}, {138, -8}, {133, -4}},
        // Australia and New Zealand
        {{114, -22}, {114, -26}, {115, -34}, {118, -35}, {124, -33}, {131, -31}, {135, -34},
         {138, -35}, {141, -38}, {147, -38}, {150, -37}, {153, -32}, {153, -26}, {150, -22},
         {146, -19}, {145, -15}, {142, -11}, {141, -15}, {139, -17}, {136, -15}, {136, -12},
         {132, -11}, {129, -15}, {126, -14}, {122, -17}},
        {{145, -41}, {148, -41}, {147, -43.5}, {145.5, -43}},
        {{172, -35}, {178, -38}, {176, -41}, {172, -41}},
        {{166, -46}, {174, -41}, {171, -44}, {169, -47}},
    };
    // Areas cut out of the land. An outline belongs here when it lies within a land outline above,
    // since cutting where there is no land changes nothing.
    const std::vector<Outline> water = {
        // Hudson Bay
        {{-94, 59}, {-88, 56}, {-82, 53}, {-79, 56}, {-78, 62}, {-86, 64}, {-94, 62}},
    };
    // Latitude is negated because north is positive while y grows downwards: Cuba's point (-80,
    // 23.5) becomes (-80, -29.375).
    const auto toPath = [](const Outline& outline) {
        std::vector<QPointF> points;
        for (const auto& [lon, lat] : outline)
            points.emplace_back(lon, -lat * 1.25); // a little taller than plain degrees, as on a wall map
        return Polygon(points);
    };
    // The union of the land has to be complete before the water is cut, or a land outline added
    // later could fill the water again.
    QPainterPath map;
    for (const Outline& outline : land)
        map = map.united(toPath(outline));
    for (const Outline& outline : water)
        map = map.subtracted(toPath(outline));
    return map.simplified();
}

QPainterPath Moon()
{
    // The centres are about 107 units apart, and 107 + 170 is more than 200, so the second disc
    // breaks through the rim at the upper right and leaves a crescent instead of a ring. Its
    // thickest part, at the lower left, is about 137 units.
    return Circle(0, 0, 200).subtracted(Circle(95, -50, 170));
}

QPainterPath Glyph(const QString& text)
{
    // The result depends on the fonts of the machine: Qt substitutes another when this one is not
    // installed. Fonts also need the QGuiApplication that main creates first. The pixel size
    // doesn't set the final size, because FitInto scales the outline.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(400);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.simplified();
}

struct Shape
{
    // Used both for the file name and to match the names on the command line. It has to be unique,
    // as a second shape of the same name would overwrite the first one's file, and is read as
    // Latin-1.
    const char* name;
    // A function rather than a finished path, so building the table draws nothing; DrawMask calls
    // it when the mask is made.
    std::function<QPainterPath()> path;
    QRectF box = ShapeBox();
};

// Draws one mask: white shape on black.
QImage DrawMask(const Shape& shape)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the black has to be painted before the shape. Holes
    // in the path simply leave it showing.
    image.fill(Qt::black);
    QPainter painter(&image);
    // No antialiasing: the edge keeps to white and black, so no rim of greys that "Mask 2" would fill.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without this the default black pen would trace the outline and eat into the edge of the
    // white shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWhite);
    painter.drawPath(FitInto(shape.path(), shape.box));
    // The painter lets go of the image before it is returned.
    painter.end();
    return image;
}

// The sun of the two-band mask: its disc white ("Mask 1"), its rays grey ("Mask 2").
QImage DrawSunTwoBand()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // The sun is built directly in canvas pixels and doesn't pass through FitInto. From this
    // centre, (362.5, 256.5), the lowest ray tip reaches y 502.5.
    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        const double a = 2.0 * kPi * i / 12.0;
        // Half the angle of a ray's foot, 12 degrees. The rays are 30 degrees apart and 24 wide at
        // the foot, which leaves 6 degrees between neighbours.
        const double spread = kPi / 15.0;
        const double inner = 128.0;
        const double outer = 246.0;
        rays = rays.united(Polygon(
            {{centre.x() + inner * std::cos(a - spread), centre.y() + inner * std::sin(a - spread)},
             {centre.x() + outer * std::cos(a), centre.y() + outer * std::sin(a)},
             {centre.x() + inner * std::cos(a + spread), centre.y() + inner * std::sin(a + spread)}}));
    }
    // This disc covers the feet of the rays, at radius 128, and joins them into one area, so they
    // emerge at radius 160.
    rays = rays.united(Circle(centre.x(), centre.y(), 160));
    painter.setBrush(kGrey);
    painter.drawPath(rays);
    // White goes on after grey. The disc of radius 122 covers the middle and leaves a grey ring 38
    // pixels wide from which the rays grow; painted first, it would disappear under the grey.
    painter.setBrush(kWhite);
    painter.drawPath(Circle(centre.x(), centre.y(), 122));
    painter.end();
    return image;
}

const std::vector<Shape>& Shapes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The masks are written in this order. The two-band sun is not listed, because DrawMask
    // paints in white alone; main adds it. Entries without a box take ShapeBox; the map has a
    // larger one, as its width limits its size.
    static const std::vector<Shape> shapes = {
        {"Heart", Heart},
        {"Star", Star},
        {"Circle", CircleShape},
        {"Cloud", Cloud},
        {"SpeechBubble", SpeechBubble},
        {"Apple", Apple},
        {"Tree", Tree},
        {"House", House},
        {"Bird", Bird},
        {"Cat", Cat},
        {"Dog", Dog},
        {"Fish", Fish},
        {"Butterfly", Butterfly},
        {"Leaf", Leaf},
        {"LightBulb", LightBulb},
        {"MusicNote", MusicNote},
        {"Lightning", Lightning},
        {"Rocket", Rocket},
        {"WorldMap", WorldMap, QRectF(6.0, 8.0, kWidth - 12.0, kHeight - 16.0)},
        {"Moon", Moon},
        {"LetterA", [] { return Glyph(QStringLiteral("A")); }},
        {"LetterS", [] { return Glyph(QStringLiteral("S")); }},
        {"Digit1", [] { return Glyph(QStringLiteral("1")); }},
        {"Digit8", [] { return Glyph(QStringLiteral("8")); }},
    };
    return shapes;
}

bool WriteJpeg(const QImage& image, const QString& path)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed run leaves
    // an earlier mask of that name as it was. It does not create the folder, which must already
    // exist.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    // JPEG is lossy and slightly alters values near hard edges; a high quality keeps those shifts
    // small.
    writer.setQuality(90);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Must run before the application object exists, since its constructor picks the platform
    // plugin. With "offscreen" the tool works without a display; a value set by the user takes
    // precedence.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: nembrisca-masks OUTPUT_FOLDER [NAME...]\n", stderr);
        return 2;
    }
    const QString folder = arguments[1];
    const QStringList wanted = arguments.mid(2);
    // Returns false only when writing fails. A mask that wasn't asked for counts as success, so a
    // selection does not affect the exit status. Names are compared exactly, including upper and
    // lower case.
    const auto write = [&](const QString& name, const QImage& image) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            return true;
        const QString path = folder + QStringLiteral("/m_") + name + QStringLiteral(".jpg");
        if (!WriteJpeg(image, path)) {
            std::fprintf(stderr, "nembrisca-masks: cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    };
    bool ok = true;
    // The call to write stands before "&& ok" so that it runs even after an earlier failure: one
    // mask that can't be written doesn't stop the others, yet the exit status still becomes 1.
    for (const Shape& shape : Shapes())
        ok = write(QString::fromLatin1(shape.name), DrawMask(shape)) && ok;
    ok = write(QStringLiteral("SunTwoBand"), DrawSunTwoBand()) && ok;
    return ok ? 0 : 1;
}
