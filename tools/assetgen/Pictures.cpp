#include "Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "BankMedia.h"
#include "Painting.h"

namespace vornel::assetgen {

namespace {

// A fluffy cloud: overlapping discs, white on top and slightly blue below.
void cloud(QPainter& p, QPointF c, double size, double opacity = 0.92) {
    p.save();
    p.setOpacity(opacity);
    p.setPen(Qt::NoPen);
    struct Puff {
        double dx, dy, r;
    };
    const Puff puffs[] = {{-70, 10, 38},  {-30, -18, 50}, {22, -28, 56}, {68, -2, 42}, {95, 18, 30},
                          {-100, 24, 26}, {0, 18, 48},    {50, 22, 40},  {-55, 28, 34}};
    QRadialGradient shade(c + QPointF(0, -40 * size), 130 * size);
    shade.setColorAt(0, QColor(255, 255, 255));
    shade.setColorAt(0.7, QColor(250, 252, 255));
    shade.setColorAt(1, QColor(226, 236, 250));
    p.setBrush(shade);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const auto& puff : puffs)
        path.addEllipse(c + QPointF(puff.dx * size, puff.dy * size), puff.r * size, puff.r * size * 0.92);
    p.drawPath(path);
    p.restore();
}

// A five-pointed star centred on c.
QPainterPath starPath(QPointF c, double outer, double inner, double turn = 0) {
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 ? inner : outer;
        const double a = -kPi / 2 + k * kPi / 5 + turn;
        const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (k == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A translucent bubble with a question mark, for the decoration.
void questionBubble(QPainter& p, QPointF c, double r, QColor colour, const QString& glyph = "?") {
    p.save();
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.3);
    g.setColorAt(0, QColor(255, 255, 255, 200));
    g.setColorAt(0.45, QColor(colour.red(), colour.green(), colour.blue(), 150));
    g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 120));
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 210), std::max(1.0, r * 0.06)));
    p.drawEllipse(c, r, r);
    p.setFont(boldFont(r * 1.15));
    p.setPen(QColor(255, 255, 255, 235));
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, glyph);
    p.restore();
}

// ---- the baby -------------------------------------------------------------
// Drawn in a 480 × 480 box, then scaled down.

const QColor kSkin(255, 219, 186), kSkinShade(244, 190, 150), kOutline(150, 92, 60), kSuit(120, 182, 250),
    kSuitShade(86, 150, 226);

void babyHead(QPainter& p, QPointF c, double r, bool blink) {
    const QPen outline(kOutline, r * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Ears
    p.setPen(outline);
    p.setBrush(kSkinShade);
    p.drawEllipse(c + QPointF(-r * 0.98, r * 0.08), r * 0.2, r * 0.24);
    p.drawEllipse(c + QPointF(r * 0.98, r * 0.08), r * 0.2, r * 0.24);
    // Face
    QRadialGradient face(c + QPointF(-r * 0.25, -r * 0.3), r * 1.4);
    face.setColorAt(0, QColor(255, 236, 215));
    face.setColorAt(0.6, kSkin);
    face.setColorAt(1, kSkinShade);
    p.setBrush(face);
    p.drawEllipse(c, r, r * 0.96);
    // A curl of hair
    QPainterPath curl;
    const QPointF top = c + QPointF(0, -r * 0.96);
    curl.moveTo(top + QPointF(-r * 0.05, r * 0.06));
    curl.cubicTo(top + QPointF(-r * 0.12, -r * 0.3), top + QPointF(r * 0.32, -r * 0.32),
                 top + QPointF(r * 0.24, -r * 0.08));
    curl.cubicTo(top + QPointF(r * 0.18, r * 0.06), top + QPointF(r * 0.02, -r * 0.02),
                 top + QPointF(r * 0.1, -r * 0.12));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 86, 40), r * 0.075, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curl);
    // Cheeks
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 160, 120));
    p.drawEllipse(c + QPointF(-r * 0.55, r * 0.32), r * 0.2, r * 0.13);
    p.drawEllipse(c + QPointF(r * 0.55, r * 0.32), r * 0.2, r * 0.13);
    // Eyes
    const QPointF le = c + QPointF(-r * 0.36, -r * 0.02), re = c + QPointF(r * 0.36, -r * 0.02);
    if (blink) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(60, 40, 30), r * 0.05, Qt::SolidLine, Qt::RoundCap));
        for (QPointF e : {le, re}) {
            QPainterPath lid;
            lid.moveTo(e + QPointF(-r * 0.13, 0));
            lid.quadTo(e + QPointF(0, -r * 0.13), e + QPointF(r * 0.13, 0));
            p.drawPath(lid);
        }
    } else {
        for (QPointF e : {le, re}) {
            p.setBrush(QColor(58, 40, 32));
            p.drawEllipse(e, r * 0.12, r * 0.16);
            p.setBrush(Qt::white);
            p.drawEllipse(e + QPointF(-r * 0.04, -r * 0.06), r * 0.045, r * 0.05);
            p.drawEllipse(e + QPointF(r * 0.045, r * 0.05), r * 0.02, r * 0.02);
        }
    }
    // Eyebrows
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 110, 60, 200), r * 0.03, Qt::SolidLine, Qt::RoundCap));
    for (QPointF e : {le, re}) {
        QPainterPath brow;
        brow.moveTo(e + QPointF(-r * 0.12, -r * 0.27));
        brow.quadTo(e + QPointF(0, -r * 0.34), e + QPointF(r * 0.12, -r * 0.27));
        p.drawPath(brow);
    }
    // Nose
    p.setPen(Qt::NoPen);
    p.setBrush(kSkinShade);
    p.drawEllipse(c + QPointF(0, r * 0.2), r * 0.07, r * 0.05);
    // Smiling open mouth with a tongue
    QPainterPath mouth;
    const QPointF m = c + QPointF(0, r * 0.42);
    mouth.moveTo(m + QPointF(-r * 0.26, -r * 0.04));
    mouth.quadTo(m + QPointF(0, r * 0.02), m + QPointF(r * 0.26, -r * 0.04));
    mouth.quadTo(m + QPointF(r * 0.2, r * 0.3), m + QPointF(0, r * 0.3));
    mouth.quadTo(m + QPointF(-r * 0.2, r * 0.3), m + QPointF(-r * 0.26, -r * 0.04));
    p.setBrush(QColor(196, 62, 72));
    p.setPen(QPen(kOutline, r * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mouth);
    p.save();
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 130, 140));
    p.drawEllipse(m + QPointF(0, r * 0.3), r * 0.16, r * 0.12);
    p.restore();
}

void babyHand(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(kOutline, r * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kSkin);
    p.drawEllipse(c, r, r);
    // Three little fingers
    p.setPen(QPen(kOutline, r * 0.09, Qt::SolidLine, Qt::RoundCap));
    for (int k = -1; k <= 1; ++k)
        p.drawLine(c + QPointF(k * r * 0.38, -r * 0.95), c + QPointF(k * r * 0.38, -r * 0.55));
}

void arm(QPainter& p, QPointF from, QPointF to, double width) {
    p.setPen(QPen(kSuitShade, width + 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(kSuit, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

void rattle(QPainter& p, QPointF hand, QPointF ball, double r) {
    p.setPen(QPen(QColor(236, 120, 60), r * 0.35, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hand, ball);
    QRadialGradient g(ball - QPointF(r * 0.3, r * 0.35), r * 1.2);
    g.setColorAt(0, QColor(255, 250, 190));
    g.setColorAt(1, QColor(255, 196, 40));
    p.setBrush(g);
    p.setPen(QPen(QColor(200, 120, 20), r * 0.12));
    p.drawEllipse(ball, r, r);
    p.setPen(QPen(QColor(240, 80, 90), r * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(ball.x() - r * 0.7, ball.y() - r * 0.7, r * 1.4, r * 1.4), 30 * 16, 120 * 16);
}

void drawBaby(QPainter& p, double wave, double tilt, double bounce, bool blink) {
    p.save();
    // Room for the waving hand inside the box.
    p.translate(240, 270);
    p.scale(0.85, 0.85);
    p.translate(-240, -270 - bounce);
    // Body
    QLinearGradient suit(0, 330, 0, 480);
    suit.setColorAt(0, kSuit);
    suit.setColorAt(1, kSuitShade);
    p.setPen(QPen(kSuitShade.darker(130), 6));
    p.setBrush(suit);
    p.drawEllipse(QPointF(240, 428), 122, 80);
    // Bib with a heart
    p.setPen(QPen(QColor(200, 210, 230), 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(240, 382), 62, 40);
    QPainterPath heart;
    heart.moveTo(240, 402);
    heart.cubicTo(212, 384, 222, 362, 240, 376);
    heart.cubicTo(258, 362, 268, 384, 240, 402);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 110, 130));
    p.drawPath(heart);
    // Left arm holding a rattle
    arm(p, QPointF(150, 400), QPointF(112, 440), 46);
    rattle(p, QPointF(104, 440), QPointF(66, 352), 34);
    babyHand(p, QPointF(108, 442), 30);
    // Waving arm (behind the head)
    const double a = (38 + 18 * wave) * kPi / 180;
    const QPointF shoulder(356, 396);
    const QPointF hand = shoulder + QPointF(158 * std::sin(a), -158 * std::cos(a));
    arm(p, shoulder, shoulder + (hand - shoulder) * 0.8, 48);
    // Head
    p.save();
    p.translate(240, 350);
    p.rotate(tilt);
    p.translate(-240, -350);
    babyHead(p, QPointF(240, 205), 140, blink);
    p.restore();
    p.save();
    p.translate(hand);
    p.rotate(a * 180 / kPi);
    babyHand(p, QPointF(0, 0), 34);
    p.restore();
    p.restore();
}

// Makes a picture with soft edges fit for a GIF with one transparent
// colour: edges are blended over a light background and then either kept
// or dropped.
QImage hardenAlpha(const QImage& src, QColor over) {
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a < 100) {
                line[x] = qRgba(0, 0, 0, 0);
            } else if (a < 255) {
                auto mix = [a](int c, int b) { return (c * a + b * (255 - a)) / 255; };
                line[x] = qRgb(mix(qRed(px), over.red()), mix(qGreen(px), over.green()),
                               mix(qBlue(px), over.blue()));
            }
        }
    }
    return img;
}

// Where a menu picture draws its decorations: the centre in the picture's
// pixels and a size factor. The 1024 x 768 picture is the one of that
// screen and, stretched 1.875 times with its top 180 pixels cut, of the
// wide screens (1920 x 1080), where the menu is scaled whole between free
// bands at the sides: its objects keep to the places free in both, the
// bottom strip only seen on 1024 x 768 among them. The 1280-wide picture is
// shown from the top left on 1280 x 720 to 1280 x 1024, so its objects keep
// to the columns free at every height.
struct DecorationPlace {
    const char* name;
    double x, y, scale;
};
// The box of each object around its centre, in units of the picture's scale.
struct DecorationExtent {
    const char* name;
    double left, top, right, bottom;
};
constexpr DecorationExtent kDecorationExtents[] = {
    {"sun", -60, -60, 60, 60},           {"kite", -36, -48, 36, 178},        {"balloon", -40, -40, 40, 72},
    {"pink bubble", -35, -35, 35, 35},   {"mauve bubble", -41, -41, 41, 41}, {"green bubble", -25, -25, 25, 25},
    {"orange bubble", -23, -23, 23, 23}, {"blue bubble", -21, -21, 21, 21},  {"birds", -36, -22, 36, 16},
};
constexpr DecorationPlace kPlaces1024[] = {
    {"sun", 1040, 60, 0.7},        {"kite", 570, 446, 0.45},         {"balloon", 935, 600, 0.6},
    {"pink bubble", 502, 462, 0.7}, {"mauve bubble", 880, 740, 0.6}, {"green bubble", 760, 740, 0.9},
    {"orange bubble", 620, 740, 1}, {"blue bubble", 14, 200, 0.6},   {"birds", 450, 745, 1},
};
constexpr DecorationPlace kPlaces1280[] = {
    {"sun", 1240, 40, 1},           {"kite", 1215, 190, 1},         {"balloon", 450, 300, 1},
    {"pink bubble", 633, 449, 1},   {"mauve bubble", 1215, 600, 1}, {"green bubble", 1225, 695, 1},
    {"orange bubble", 455, 150, 1}, {"blue bubble", 772, 420, 1},   {"birds", 1215, 470, 1},
};

// The places on a picture of that size: its own, or those of the 1024 x 768
// picture stretched to it.
std::vector<DecorationPlace> decorationPlaces(int width, int height) {
    auto list = [](const auto& places) {
        return std::vector<DecorationPlace>(std::begin(places), std::end(places));
    };
    if (width == 1024 && height == 768) return list(kPlaces1024);
    if (width == 1280 && height == 1024) return list(kPlaces1280);
    std::vector<DecorationPlace> places = list(kPlaces1024);
    for (auto& p : places) {
        p.x *= width / 1024.0;
        p.y *= height / 768.0;
    }
    return places;
}

double pictureScale(int width, int height) { return std::min(width / 1024.0, height / 768.0); }

}  // namespace

std::vector<MenuDecoration> menuDecorations(int width, int height) {
    std::vector<MenuDecoration> boxes;
    const double s = pictureScale(width, height);
    for (const auto& p : decorationPlaces(width, height))
        for (const auto& e : kDecorationExtents)
            if (std::string_view(e.name) == p.name) {
                const double u = s * p.scale;
                boxes.push_back(
                    {QString::fromUtf8(p.name), QRectF(QPointF(p.x + e.left * u, p.y + e.top * u),
                                                       QPointF(p.x + e.right * u, p.y + e.bottom * u))});
            }
    return boxes;
}

QImage menuBackground(int width, int height) {
    QImage img = canvas(width, height, false);
    QPainter p(&img);
    smooth(p);
    const double sx = width / 1024.0, sy = height / 768.0, s = std::min(sx, sy);
    auto at = [&](double x, double y) { return QPointF(x * sx, y * sy); };
    const std::vector<DecorationPlace> places = decorationPlaces(width, height);
    auto place = [&](const char* name) {
        for (const auto& d : places)
            if (std::string_view(d.name) == name) return d;
        return DecorationPlace{name, 0, 0, 1};
    };
    auto centre = [&](const char* name) { return QPointF(place(name).x, place(name).y); };
    // The size unit of one object.
    auto unit = [&](const char* name) { return s * place(name).scale; };

    // Sky, from a light blue to a warm cream at the horizon.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(176, 220, 255));
    sky.setColorAt(0.5, QColor(224, 242, 255));
    sky.setColorAt(1, QColor(255, 246, 228));
    p.fillRect(img.rect(), sky);

    // The sun's glow in the top right corner.
    const QPointF sun = centre("sun");
    QRadialGradient glow(sun, 330 * s);
    glow.setColorAt(0, QColor(255, 252, 225, 255));
    glow.setColorAt(0.25, QColor(255, 246, 200, 200));
    glow.setColorAt(1, QColor(255, 246, 200, 0));
    p.fillRect(img.rect(), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 244, 176));
    p.drawEllipse(sun, 58 * unit("sun"), 58 * unit("sun"));

    // Soft light rays from the sun, fanning down to the left.
    p.save();
    p.translate(sun);
    for (int k = 0; k < 8; ++k) {
        p.rotate(k == 0 ? 8 : 11);
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.lineTo(-18 * s, 900 * s);
        ray.lineTo(18 * s, 900 * s);
        ray.closeSubpath();
        QLinearGradient fade(0, 0, 0, 700 * s);
        fade.setColorAt(0, QColor(255, 255, 240, 70));
        fade.setColorAt(1, QColor(255, 255, 240, 0));
        p.setBrush(fade);
        p.drawPath(ray);
    }
    p.restore();

    // Clouds
    cloud(p, at(150, 95), 0.95 * s);
    cloud(p, at(560, 55), 0.7 * s, 0.85);
    cloud(p, at(790, 230), 0.62 * s, 0.8);
    cloud(p, at(330, 250), 0.5 * s, 0.75);
    cloud(p, at(1000, 380), 0.8 * s, 0.8);
    cloud(p, at(30, 430), 0.75 * s, 0.8);

    // A kite on a string that fades out below it
    p.save();
    {
        const double s = unit("kite");
        const QPointF kite = centre("kite");
        QLinearGradient fadingString(kite, kite + QPointF(0, 178 * s));
        fadingString.setColorAt(0, QColor(150, 150, 170, 150));
        fadingString.setColorAt(1, QColor(150, 150, 170, 0));
        p.setPen(QPen(QBrush(fadingString), 1.5 * s));
        p.setBrush(Qt::NoBrush);
        QPainterPath string;
        string.moveTo(kite + QPointF(0, 10 * s));
        string.cubicTo(kite + QPointF(-30 * s, 70 * s), kite + QPointF(-10 * s, 130 * s),
                       kite + QPointF(-34 * s, 176 * s));
        p.drawPath(string);
        // The tail hangs from the bottom corner and carries three bows.
        QPainterPath tail;
        const QPointF tailStart = kite + QPointF(0, 46 * s);
        tail.moveTo(tailStart);
        tail.cubicTo(tailStart + QPointF(26 * s, 40 * s), tailStart + QPointF(-22 * s, 80 * s),
                     tailStart + QPointF(10 * s, 130 * s));
        p.setPen(QPen(QColor(240, 150, 120, 170), 1.5 * s));
        p.drawPath(tail);
        QPainterPath diamond;
        diamond.moveTo(kite + QPointF(0, -46 * s));
        diamond.lineTo(kite + QPointF(32 * s, 0));
        diamond.lineTo(kite + QPointF(0, 46 * s));
        diamond.lineTo(kite + QPointF(-32 * s, 0));
        diamond.closeSubpath();
        p.setPen(QPen(QColor(240, 150, 120), 2 * s));
        QLinearGradient kiteFill(kite + QPointF(-32 * s, 0), kite + QPointF(32 * s, 0));
        kiteFill.setColorAt(0, QColor(255, 196, 170));
        kiteFill.setColorAt(1, QColor(255, 224, 150));
        p.setBrush(kiteFill);
        p.drawPath(diamond);
        p.setPen(QPen(QColor(240, 150, 120, 180), 1.5 * s));
        p.drawLine(kite + QPointF(0, -46 * s), kite + QPointF(0, 46 * s));
        p.drawLine(kite + QPointF(-32 * s, 0), kite + QPointF(32 * s, 0));
        const QColor bows[] = {QColor(255, 170, 190), QColor(170, 210, 255), QColor(255, 220, 140)};
        for (int k = 0; k < 3; ++k) {
            const QPointF b = tail.pointAtPercent(0.3 + 0.3 * k);
            p.setPen(Qt::NoPen);
            p.setBrush(bows[k]);
            QPainterPath bow;
            bow.moveTo(b);
            bow.lineTo(b + QPointF(-10 * s, -6 * s));
            bow.lineTo(b + QPointF(-10 * s, 6 * s));
            bow.closeSubpath();
            bow.moveTo(b);
            bow.lineTo(b + QPointF(10 * s, -6 * s));
            bow.lineTo(b + QPointF(10 * s, 6 * s));
            bow.closeSubpath();
            p.drawPath(bow);
        }
    }
    p.restore();

    // A hot-air balloon far away
    {
        const double s = unit("balloon");
        const QPointF b = centre("balloon");
        const double r = 34 * s;
        QPainterPath envelope;
        envelope.moveTo(b + QPointF(0, r * 1.45));
        envelope.cubicTo(b + QPointF(-r * 1.5, r * 0.5), b + QPointF(-r * 1.2, -r * 1.1),
                         b + QPointF(0, -r * 1.1));
        envelope.cubicTo(b + QPointF(r * 1.2, -r * 1.1), b + QPointF(r * 1.5, r * 0.5),
                         b + QPointF(0, r * 1.45));
        QLinearGradient stripes(b - QPointF(r, 0), b + QPointF(r, 0));
        const QColor bands[] = {QColor(255, 190, 200), QColor(255, 236, 180), QColor(190, 226, 255),
                                QColor(255, 236, 180), QColor(255, 190, 200)};
        for (int k = 0; k < 5; ++k) {
            stripes.setColorAt(k / 5.0, bands[k]);
            stripes.setColorAt((k + 1) / 5.0 - 0.001, bands[k]);
        }
        p.setPen(QPen(QColor(230, 170, 170), 1.2 * s));
        p.setBrush(stripes);
        p.drawPath(envelope);
        p.setPen(QPen(QColor(170, 150, 140), 1 * s));
        p.drawLine(b + QPointF(-r * 0.35, r * 1.3), b + QPointF(-r * 0.22, r * 1.75));
        p.drawLine(b + QPointF(r * 0.35, r * 1.3), b + QPointF(r * 0.22, r * 1.75));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 176, 140));
        p.drawRoundedRect(QRectF(b.x() - r * 0.26, b.y() + r * 1.72, r * 0.52, r * 0.36), 2 * s, 2 * s);
    }
    // Birds
    {
        const double s = unit("birds");
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 160, 185, 170), 2 * s, Qt::SolidLine, Qt::RoundCap));
        for (QPointF bird : {QPointF(-26, 6), QPointF(4, -14), QPointF(26, 14)}) {
            const QPointF c = centre("birds") + bird * s;
            QPainterPath wings;
            wings.moveTo(c + QPointF(-9 * s, -3 * s));
            wings.quadTo(c + QPointF(-4 * s, -7 * s), c);
            wings.quadTo(c + QPointF(4 * s, -7 * s), c + QPointF(9 * s, -3 * s));
            p.drawPath(wings);
        }
    }

    // Hills
    QPainterPath back;
    back.moveTo(0, 700 * sy);
    back.cubicTo(at(260, 640), at(520, 700), at(700, 668));
    back.cubicTo(at(840, 644), at(960, 640), at(1024, 650));
    back.lineTo(width, height);
    back.lineTo(0, height);
    back.closeSubpath();
    QLinearGradient backFill(0, 630 * sy, 0, height);
    backFill.setColorAt(0, QColor(214, 240, 200));
    backFill.setColorAt(1, QColor(200, 232, 186));
    p.setPen(Qt::NoPen);
    p.setBrush(backFill);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(0, 718 * sy);
    front.cubicTo(at(200, 690), at(380, 700), at(560, 728));
    front.cubicTo(at(760, 756), at(900, 720), at(1024, 716));
    front.lineTo(width, height);
    front.lineTo(0, height);
    front.closeSubpath();
    QLinearGradient frontFill(0, 690 * sy, 0, height);
    frontFill.setColorAt(0, QColor(196, 232, 176));
    frontFill.setColorAt(1, QColor(180, 222, 160));
    p.setBrush(frontFill);
    p.drawPath(front);
    // Little flowers on the hills
    {
        unsigned seed = 7;
        auto rnd = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return double((seed >> 8) & 0xFFFF) / 65536.0;
        };
        const QColor petals[] = {QColor(255, 255, 255), QColor(255, 236, 140), QColor(255, 190, 210)};
        for (int k = 0; k < 70; ++k) {
            const double x = rnd() * 1024, y = 738 + rnd() * 28;
            p.setBrush(petals[k % 3]);
            p.drawEllipse(at(x, y), 2.6 * s, 2.6 * s);
        }
    }

    // Bubbles with question marks around the edges.
    questionBubble(p, centre("pink bubble"), 34 * unit("pink bubble"), QColor(255, 190, 215));
    questionBubble(p, centre("mauve bubble"), 40 * unit("mauve bubble"), QColor(200, 190, 255));
    questionBubble(p, centre("green bubble"), 24 * unit("green bubble"), QColor(170, 230, 200), "!");
    questionBubble(p, centre("orange bubble"), 22 * unit("orange bubble"), QColor(255, 214, 170));
    questionBubble(p, centre("blue bubble"), 20 * unit("blue bubble"), QColor(180, 220, 255), "!");
    return img;
}

QImage babyFrame(int frame) {
    QImage big = canvas(480, 480, true);
    {
        QPainter p(&big);
        smooth(p);
        const double phase = 2 * kPi * frame / 6.0;
        // The hand waves, the head sways a little behind it, the body bobs.
        drawBaby(p, std::sin(phase), 3.5 * std::sin(phase - 1.0), 6 * (0.5 + 0.5 * std::cos(phase)),
                 frame == 3);
    }
    return hardenAlpha(downscale(big, 120, 120), QColor(236, 244, 255));
}

QImage star() {
    QImage big = canvas(256, 256, true);
    {
        QPainter p(&big);
        smooth(p);
        const QPointF c(128, 134);
        QRadialGradient fill(c - QPointF(20, 30), 130);
        fill.setColorAt(0, QColor(255, 251, 200));
        fill.setColorAt(0.45, QColor(255, 214, 60));
        fill.setColorAt(1, QColor(255, 160, 0));
        p.setBrush(fill);
        p.setPen(QPen(QColor(226, 120, 0), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(starPath(c, 118, 50));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(c + QPointF(-24, -30), 16, 11);
    }
    return hardenAlpha(downscale(big, 64, 64), QColor(236, 244, 255));
}

QImage surprise() {
    const int w = 220, h = 220, k = 3;  // drawn three times larger
    QImage big = canvas(w * k, h * k, false);
    {
        QPainter p(&big);
        smooth(p);
        p.scale(k, k);
        QRadialGradient bg(QPointF(110, 90), 170);
        bg.setColorAt(0, QColor(255, 246, 252));
        bg.setColorAt(1, QColor(255, 206, 228));
        p.fillRect(QRectF(0, 0, w, h), bg);
        unsigned seed = 3;
        auto rnd = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return double((seed >> 8) & 0xFFFF) / 65536.0;
        };
        const QColor confetti[] = {QColor(255, 120, 150), QColor(110, 180, 255), QColor(255, 200, 60),
                                   QColor(120, 210, 150), QColor(190, 140, 255)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            p.save();
            p.translate(rnd() * w, rnd() * 120);
            p.rotate(rnd() * 180);
            p.setBrush(confetti[i % 5]);
            p.drawRoundedRect(QRectF(-4, -1.6, 8, 3.2), 1, 1);
            p.restore();
        }
        // The baby pops out of a gift box
        p.save();
        p.translate(110, 40);
        p.scale(0.36, 0.36);
        p.translate(-240, -40);
        arm(p, QPointF(170, 345), QPointF(72, 140), 50);
        arm(p, QPointF(310, 345), QPointF(408, 140), 50);
        babyHead(p, QPointF(240, 205), 140, false);
        babyHand(p, QPointF(66, 128), 36);
        babyHand(p, QPointF(414, 128), 36);
        p.restore();
        // Box
        QLinearGradient box(0, 150, 0, 220);
        box.setColorAt(0, QColor(255, 96, 110));
        box.setColorAt(1, QColor(214, 52, 76));
        p.setBrush(box);
        p.setPen(QPen(QColor(170, 40, 60), 1.5));
        p.drawRoundedRect(QRectF(48, 150, 124, 66), 6, 6);
        p.setBrush(QColor(255, 212, 70));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(100, 150, 20, 66));
        // The lid flies off to the top right corner
        p.save();
        p.translate(184, 26);
        p.rotate(24);
        p.setBrush(box);
        p.setPen(QPen(QColor(170, 40, 60), 1.5));
        p.drawRoundedRect(QRectF(-36, -8, 72, 16), 3, 3);
        p.setBrush(QColor(255, 212, 70));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(-7, -8, 14, 16));
        p.restore();
    }
    return downscale(big, w, h);
}

QImage playBackground() {
    QImage img = canvas(1024, 768, false);
    QPainter p(&img);
    smooth(p);
    QLinearGradient bg(0, 0, 0, 768);
    bg.setColorAt(0, QColor(232, 240, 255));
    bg.setColorAt(1, QColor(248, 243, 255));
    p.fillRect(img.rect(), bg);
    // Broad beams of light from the top left
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k) {
        QPainterPath beam;
        beam.moveTo(-100, -100);
        beam.lineTo(200 + k * 260, 900);
        beam.lineTo(320 + k * 260, 900);
        beam.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawPath(beam);
    }
    // Faint question marks
    p.setFont(boldFont(150));
    p.setPen(QColor(120, 110, 200, 16));
    const QPointF marks[] = {{40, 180}, {860, 170}, {420, 760}, {930, 700}, {60, 700}, {620, 330}};
    for (QPointF m : marks) p.drawText(m, "?");
    // A soft band at the bottom
    QLinearGradient band(0, 700, 0, 768);
    band.setColorAt(0, QColor(210, 200, 245, 0));
    band.setColorAt(1, QColor(210, 200, 245, 90));
    p.fillRect(QRectF(0, 700, 1024, 68), band);
    return img;
}

QImage optionsBackground() {
    QImage img = canvas(800, 600, false);
    QPainter p(&img);
    smooth(p);
    QLinearGradient bg(0, 0, 800, 600);
    bg.setColorAt(0, QColor(232, 247, 241));
    bg.setColorAt(1, QColor(247, 251, 238));
    p.fillRect(img.rect(), bg);
    // Gears in the corners, barely there
    auto gear = [&p](QPointF c, double r, int teeth) {
        QPainterPath path;
        for (int k = 0; k < teeth * 4; ++k) {
            const double a = 2 * kPi * k / (teeth * 4);
            const double rr = (k / 2) % 2 ? r : r * 1.18;
            const QPointF pt = c + QPointF(rr * std::cos(a), rr * std::sin(a));
            if (k == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        path.closeSubpath();
        path.addEllipse(c, r * 0.4, r * 0.4);
        p.setPen(QPen(QColor(40, 140, 120, 34), 5));
        p.setBrush(QColor(40, 140, 120, 14));
        p.drawPath(path);
    };
    gear(QPointF(730, 80), 70, 10);
    gear(QPointF(640, 150), 40, 8);
    gear(QPointF(70, 540), 60, 9);
    // A few ticks like ticked boxes
    p.setPen(QPen(QColor(60, 170, 120, 40), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (QPointF c : {QPointF(720, 520), QPointF(760, 450), QPointF(60, 60)}) {
        QPainterPath tick;
        tick.moveTo(c + QPointF(-14, 0));
        tick.lineTo(c + QPointF(-4, 12));
        tick.lineTo(c + QPointF(18, -14));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return img;
}

QImage tipsBackground() {
    QImage img = canvas(480, 320, false);
    QPainter p(&img);
    smooth(p);
    QLinearGradient bg(0, 0, 0, 320);
    bg.setColorAt(0, QColor(255, 250, 234));
    bg.setColorAt(1, QColor(255, 238, 206));
    p.fillRect(img.rect(), bg);
    // Notebook lines
    p.setPen(QPen(QColor(150, 190, 230, 55), 1));
    for (int y = 40; y < 320; y += 24) p.drawLine(0, y, 480, y);
    p.setPen(QPen(QColor(240, 140, 140, 70), 1.5));
    p.drawLine(30, 0, 30, 320);
    // A light bulb in the bottom right corner
    const QPointF c(430, 256);
    QRadialGradient glow(c, 70);
    glow.setColorAt(0, QColor(255, 240, 150, 170));
    glow.setColorAt(1, QColor(255, 240, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 70, 70);
    QRadialGradient bulb(c - QPointF(8, 10), 34);
    bulb.setColorAt(0, QColor(255, 255, 230));
    bulb.setColorAt(1, QColor(255, 214, 80));
    p.setBrush(bulb);
    p.setPen(QPen(QColor(220, 160, 40), 2));
    p.drawEllipse(c, 26, 28);
    p.setBrush(QColor(180, 180, 190));
    p.setPen(QPen(QColor(130, 130, 140), 1.5));
    p.drawRoundedRect(QRectF(c.x() - 11, c.y() + 25, 22, 16), 3, 3);
    p.setPen(QPen(QColor(230, 150, 30), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 8, c.y() - 6, 16, 14), 0, -180 * 16);
    return img;
}

namespace {
QImage iconBase(QColor a, QColor b) {
    QImage img = canvas(256, 256, true);
    QPainter p(&img);
    smooth(p);
    QLinearGradient g(0, 0, 256, 256);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    QLinearGradient shine(0, 8, 0, 128);
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(8, 8, 240, 120), 48, 48);
    return img;
}
}  // namespace

QImage gameIcon() {
    QImage img = iconBase(QColor(84, 140, 255), QColor(150, 84, 240));
    QPainter p(&img);
    smooth(p);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(44, 48, 168, 128), 40, 40);
    QPainterPath tail;
    tail.moveTo(82, 160);
    tail.lineTo(66, 210);
    tail.lineTo(122, 170);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 50));
    p.drawPath(bubble.translated(0, 6));
    p.setBrush(Qt::white);
    p.drawPath(bubble);
    p.setFont(boldFont(118));
    p.setPen(QColor(255, 138, 0));
    p.drawText(QRectF(44, 44, 168, 132), Qt::AlignCenter, "?");
    p.setBrush(QColor(255, 224, 70));
    p.setPen(QPen(QColor(235, 160, 0), 3));
    p.drawPath(starPath(QPointF(206, 206), 30, 13));
    return img;
}

QImage editorIcon() {
    QImage img = iconBase(QColor(40, 190, 120), QColor(24, 130, 160));
    QPainter p(&img);
    smooth(p);
    // A sheet with a folded corner and lines of text
    QPainterPath sheet;
    sheet.moveTo(58, 36);
    sheet.lineTo(160, 36);
    sheet.lineTo(198, 74);
    sheet.lineTo(198, 220);
    sheet.lineTo(58, 220);
    sheet.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 30, 50));
    p.drawPath(sheet.translated(0, 6));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(210, 225, 230));
    QPainterPath fold;
    fold.moveTo(160, 36);
    fold.lineTo(160, 74);
    fold.lineTo(198, 74);
    fold.closeSubpath();
    p.drawPath(fold);
    p.setFont(boldFont(54));
    p.setPen(QColor(255, 138, 0));
    p.drawText(QRectF(70, 44, 60, 60), Qt::AlignCenter, "?");
    p.setPen(QPen(QColor(150, 175, 190), 7, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 4; ++k) p.drawLine(78, 122 + 24 * k, k == 3 ? 140 : 178, 122 + 24 * k);
    // A pencil across the corner
    p.save();
    p.translate(170, 176);
    p.rotate(-45);
    p.setPen(QPen(QColor(120, 80, 20), 2));
    p.setBrush(QColor(255, 200, 50));
    p.drawRect(QRectF(-60, -13, 96, 26));
    p.setBrush(QColor(255, 150, 160));
    p.drawRoundedRect(QRectF(36, -13, 22, 26), 5, 5);
    p.setBrush(QColor(250, 225, 180));
    QPainterPath tip;
    tip.moveTo(-60, -13);
    tip.lineTo(-88, 0);
    tip.lineTo(-60, 13);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(QColor(60, 60, 60));
    QPainterPath lead;
    lead.moveTo(-79, -4);
    lead.lineTo(-88, 0);
    lead.lineTo(-79, 4);
    lead.closeSubpath();
    p.drawPath(lead);
    p.restore();
    return img;
}

QImage olympicRings() {
    const int w = 300, h = 200, k = 3;
    QImage big = canvas(w * k, h * k, false, Qt::white);
    {
        QPainter p(&big);
        smooth(p);
        p.scale(k, k);
        const double r = 38, pen = 7.5, dx = 84;
        const QPointF c0(150 - dx, 82);
        struct Ring {
            QPointF c;
            QColor colour;
        };
        const Ring rings[5] = {
            {c0, QColor(0, 129, 200)},                        // blue
            {c0 + QPointF(dx / 2, r), QColor(252, 177, 49)},  // yellow
            {c0 + QPointF(dx, 0), QColor(0, 0, 0)},           // black
            {c0 + QPointF(dx * 1.5, r), QColor(0, 166, 81)},  // green
            {c0 + QPointF(2 * dx, 0), QColor(238, 51, 78)},   // red
        };
        auto arc = [&](const Ring& ring, double fromDeg, double spanDeg) {
            p.setPen(QPen(ring.colour, pen, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(ring.c.x() - r, ring.c.y() - r, 2 * r, 2 * r), int(fromDeg * 16),
                      int(spanDeg * 16));
        };
        for (const Ring& ring : rings) arc(ring, 0, 360);
        // Interlacing: where an upper ring meets a lower one, the lower ring
        // passes over at the upper crossing and under at the lower one.
        const std::pair<int, int> pairs[] = {{0, 1}, {2, 1}, {2, 3}, {4, 3}};
        for (auto [upper, lower] : pairs) {
            const QPointF a = rings[upper].c, b = rings[lower].c;
            const QPointF mid = (a + b) / 2;
            const QPointF d = b - a;
            const double dist = std::hypot(d.x(), d.y());
            const double half = std::sqrt(r * r - dist * dist / 4);
            const QPointF n(-d.y() / dist, d.x() / dist);
            QPointF p1 = mid + n * half, p2 = mid - n * half;
            if (p1.y() > p2.y()) std::swap(p1, p2);  // p1: the upper crossing
            auto angleOn = [&](const Ring& ring, QPointF pt) {
                return std::atan2(-(pt.y() - ring.c.y()), pt.x() - ring.c.x()) * 180 / kPi;
            };
            arc(rings[lower], angleOn(rings[lower], p1) - 14, 28);
            arc(rings[upper], angleOn(rings[upper], p2) - 14, 28);
        }
    }
    return downscale(big, w, h);
}

QImage flagJapan() {
    QImage img = canvas(300, 200, false, Qt::white);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(188, 0, 45));
    p.drawEllipse(QPointF(150, 100), 60, 60);
    return img;
}

QImage flagItaly() {
    QImage img = canvas(300, 200, false);
    QPainter p(&img);
    p.fillRect(0, 0, 100, 200, QColor(0, 146, 70));
    p.fillRect(100, 0, 100, 200, QColor(244, 245, 240));
    p.fillRect(200, 0, 100, 200, QColor(206, 43, 55));
    return img;
}

QImage flagSweden() {
    // 16 × 10 units of 20 pixels; the cross is 2 units wide, its upright 5
    // units from the hoist.
    QImage img = canvas(320, 200, false, QColor(0, 106, 167));
    QPainter p(&img);
    const QColor yellow(254, 204, 0);
    p.fillRect(100, 0, 40, 200, yellow);
    p.fillRect(0, 80, 320, 40, yellow);
    return img;
}

QImage flagGreece() {
    // Nine stripes, blue first; a square blue canton of five stripes with a
    // white cross one stripe wide.
    const int w = 300, h = 200, k = 3;
    QImage big = canvas(w * k, h * k, false, Qt::white);
    {
        QPainter p(&big);
        p.scale(k, k);
        const QColor blue(13, 94, 175);
        const double stripe = h / 9.0;
        for (int i = 0; i < 9; i += 2) p.fillRect(QRectF(0, i * stripe, w, stripe), blue);
        const double canton = 5 * stripe;
        p.fillRect(QRectF(0, 0, canton, canton), blue);
        p.fillRect(QRectF(0, 2 * stripe, canton, stripe), Qt::white);
        p.fillRect(QRectF(2 * stripe, 0, stripe, canton), Qt::white);
    }
    return downscale(big, w, h);
}

QImage rainbow() {
    const int w = 300, h = 200, k = 3;
    QImage big = canvas(w * k, h * k, false);
    {
        QPainter p(&big);
        smooth(p);
        p.scale(k, k);
        QLinearGradient sky(0, 0, 0, h);
        sky.setColorAt(0, QColor(110, 170, 235));
        sky.setColorAt(1, QColor(200, 228, 250));
        p.fillRect(QRectF(0, 0, w, h), sky);
        const QColor bands[7] = {QColor(230, 40, 40), QColor(250, 140, 30), QColor(250, 220, 40),
                                 QColor(60, 180, 70), QColor(40, 120, 230), QColor(75, 40, 160),
                                 QColor(150, 60, 190)};
        const QPointF c(150, 205);
        const double outer = 150, width = 9;
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 7; ++i) {
            const double r = outer - width * (i + 0.5);
            QColor col = bands[i];
            col.setAlpha(215);
            p.setPen(QPen(col, width + 0.6, Qt::SolidLine, Qt::FlatCap));
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
        }
        // Ground and clouds at the feet of the rainbow
        QPainterPath hill;
        hill.moveTo(0, 178);
        hill.cubicTo(80, 160, 200, 190, 300, 170);
        hill.lineTo(300, 200);
        hill.lineTo(0, 200);
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 178, 84));
        p.drawPath(hill);
        cloud(p, QPointF(32, 176), 0.28, 1.0);
        cloud(p, QPointF(272, 172), 0.28, 1.0);
        cloud(p, QPointF(210, 40), 0.22, 0.9);
    }
    return downscale(big, w, h);
}

std::vector<NamedPicture> allPictures() {
    std::vector<NamedPicture> list = {
        {"imgmain1.jpg", [] { return menuBackground(1024, 768); }},
        {"imgmain2.jpg", [] { return menuBackground(1280, 1024); }},
        {"imgmain3.jpg", [] { return menuBackground(1600, 1200); }},
        {"etoile.gif", star},
        {"surprise.jpg", surprise},
        {"fondjeu.jpg", playBackground},
        {"fondoptions.jpg", optionsBackground},
        {"fondconseil.jpg", tipsBackground},
        {"vornelgame.png", gameIcon},
        {"vorneleditor.png", editorIcon},
        {"BASE/anneaux.jpg", olympicRings},
        {"BASE/drapjap.jpg", flagJapan},
        {"BASE/drapita.jpg", flagItaly},
        {"BASE/drapsue.bmp", flagSweden},
        {"BASE/drapgre.jpg", flagGreece},
        {"BASE/arcciel.jpg", rainbow},
    };
    for (auto& picture : bankPictures()) list.push_back(std::move(picture));
    for (int f = 0; f < 6; ++f)
        list.push_back({QString("bebe15%1.gif").arg(f), [f] { return babyFrame(f); }});
    return list;
}

}  // namespace vornel::assetgen
