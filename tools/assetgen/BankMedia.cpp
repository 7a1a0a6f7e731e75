/*
 * Draws the pictures, composes the MIDI tunes and synthesises the sounds for two question banks,
 * then lists each one under its file path. Every picture goes through drawn, which paints in
 * 300×200 picture units on an oversampled canvas and scales the result down. Tunes go through
 * tune, which turns text melodies into a tempo track followed by one MIDI track per voice. Sounds
 * are built sample by sample into a Signal, then faded and normalised. The three bank lists at the
 * end only name the functions, so nothing is made until a caller runs one.
 */
#include "BankMedia.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "MidiWriter.h"
#include "Painting.h"
#include "Synth.h"

namespace vornel::assetgen {

namespace {

// kK sets the oversampling: the canvas is 900×600 pixels, while every drawing function below works
// in 300×200 units.
constexpr int kW = 300, kH = 200, kK = 3;  // picture size and drawing oversampling

// Draws at three times the size on `background`, then scales down.
template <typename Draw>
QImage drawn(QColor background, Draw draw) {
    QImage big = canvas(kW * kK, kH * kK, false, background);
    {
        // The painter lives in its own block, so it is destroyed and stops painting on big before
        // big is scaled down.
        QPainter p(&big);
        smooth(p);
        // Scaling after smooth means every coordinate used inside draw is in picture units, not
        // canvas pixels.
        p.scale(kK, kK);
        draw(p);
    }
    return downscale(big, kW, kH);
}

// Three stops run from pale to dark gold along the line from → to. The palm and the bear each pass
// their own line, so the shading crosses their own shape.
QLinearGradient gold(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0, QColor(255, 236, 140));
    g.setColorAt(0.5, QColor(222, 172, 40));
    g.setColorAt(1, QColor(150, 104, 20));
    return g;
}

// ---- CINEMA ----

QImage clapperboard() {
    // The slate body is drawn first, so the two striped bars and the hinge dot are painted over
    // its top edge.
    return drawn(QColor(214, 226, 238), [](QPainter& p) {
        const QRectF slate(60, 78, 180, 110);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(28, 28, 30));
        p.drawRoundedRect(slate, 4, 4);
        // The fixed striped bar on top of the slate
        const QRectF fixed(60, 62, 180, 16);
        // Fills the bar white, then lays black parallelograms 15 units wide every 30 units. Each
        // starts 30 units left of the bar and leans right, and the clip cuts off whatever sticks
        // out at either end. save and restore drop the clip after each band.
        auto stripes = [&](const QRectF& bar) {
            p.setBrush(QColor(245, 245, 245));
            p.drawRect(bar);
            p.setBrush(QColor(20, 20, 20));
            for (double x = bar.left() - 30; x < bar.right(); x += 30) {
                QPainterPath band;
                band.moveTo(x, bar.bottom());
                band.lineTo(x + 15, bar.bottom());
                band.lineTo(x + 30, bar.top());
                band.lineTo(x + 15, bar.top());
                band.closeSubpath();
                p.save();
                p.setClipRect(bar);
                p.drawPath(band);
                p.restore();
            }
        };
        stripes(fixed);
        // The hinged bar, lifted from its hinge at the left
        p.save();
        // The origin moves to the hinge at the fixed bar's top-left corner. The hinged bar is then
        // drawn with its bottom edge on y = 0, starting at x = -2, which is where the fixed bar
        // starts; the -18 degree turn lifts its right end.
        p.translate(62, 62);
        p.rotate(-18);
        stripes(QRectF(-2, -16, 180, 16));
        p.restore();
        p.setBrush(QColor(170, 170, 175));
        // The hinge dot is drawn after both bars, so it sits on top of them.
        p.drawEllipse(QPointF(63, 62), 4, 4);
        // Chalk lines and fields
        p.setPen(QPen(QColor(235, 235, 235), 1.6));
        p.drawLine(QPointF(66, 112), QPointF(234, 112));
        p.drawLine(QPointF(66, 146), QPointF(234, 146));
        p.drawLine(QPointF(150, 112), QPointF(150, 146));
        p.setFont(boldFont(11));
        p.drawText(QRectF(70, 86, 160, 22), Qt::AlignLeft | Qt::AlignVCenter, "PROD.");
        p.drawText(QRectF(70, 116, 76, 26), Qt::AlignLeft | Qt::AlignVCenter, "SCÈNE");
        p.drawText(QRectF(156, 116, 76, 26), Qt::AlignLeft | Qt::AlignVCenter, "PRISE");
        p.setFont(boldFont(16));
        p.drawText(QRectF(110, 116, 36, 26), Qt::AlignCenter, "12");
        p.drawText(QRectF(196, 116, 36, 26), Qt::AlignCenter, "3");
        p.setFont(boldFont(10));
        p.drawText(QRectF(70, 150, 160, 30), Qt::AlignLeft | Qt::AlignVCenter, "RÉAL.        CAMÉRA");
    });
}

QImage filmStrip() {
    return drawn(QColor(240, 236, 226), [](QPainter& p) {
        p.save();
        // The whole strip is drawn around the picture centre and tilted 8 degrees. Its 340-unit
        // length is wider than the picture, so the edges cut off both ends.
        p.translate(150, 100);
        p.rotate(-8);
        const QRectF strip(-170, -62, 340, 124);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(46, 34, 26));
        p.drawRect(strip);
        // Four perforations a frame on each edge: frames repeat every 84
        // units, perforations every 21.
        p.setBrush(QColor(240, 236, 226));
        // x runs -161, -140 … 154, giving 16 perforations on each edge, at y -57 on top and y 48
        // at the bottom.
        for (double x = -161; x < 170; x += 21) {
            p.drawRoundedRect(QRectF(x, -57, 9, 9), 1.6, 1.6);
            p.drawRoundedRect(QRectF(x, 48, 9, 9), 1.6, 1.6);
        }
        // Frames: the same little landscape, the sun a little higher each time
        for (int i = 0; i < 4; ++i) {
            // Frame i starts at x = -164 + 84·i and is 76 units wide: at -164, -80, 4 and 88,
            // leaving 8-unit gaps between frames.
            const QRectF frame(-164 + i * 84, -42, 76, 84);
            QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
            sky.setColorAt(0, QColor(120, 170, 220));
            sky.setColorAt(1, QColor(230, 200, 150));
            p.setBrush(sky);
            p.drawRect(frame);
            p.setBrush(QColor(250, 210, 80));
            // The sun sits 30 units above the frame bottom, 9 units higher for each later frame:
            // centre y 12, 3, -6 and -15.
            p.drawEllipse(QPointF(frame.center().x(), frame.bottom() - 30 - i * 9), 9, 9);
            p.setBrush(QColor(70, 110, 60));
            QPainterPath hill;
            hill.moveTo(frame.left(), frame.bottom() - 22);
            // The hill rises 22 units at the left edge and 20 at the right, and the curve swells
            // toward the frame centre.
            hill.quadTo(frame.center().x(), frame.bottom() - 40, frame.right(), frame.bottom() - 20);
            hill.lineTo(frame.bottomRight());
            hill.lineTo(frame.bottomLeft());
            hill.closeSubpath();
            p.drawPath(hill);
        }
        p.restore();
    });
}

// Draws one leaflet from base in the direction angleDeg, as two quadratic curves out to the tip at
// length. The upper curve bulges by width and the lower by 0.6 width, so the leaflet is lopsided.
// save and restore leave the caller's transform unchanged.
void palmLeaflet(QPainter& p, QPointF base, double angleDeg, double length, double width) {
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.quadTo(length * 0.5, -width, length, 0);
    leaf.quadTo(length * 0.5, width * 0.6, 0, 0);
    p.drawPath(leaf);
    p.restore();
}

QImage goldenPalm() {
    return drawn(QColor(110, 14, 28), [](QPainter& p) {
        // The radial glow covers the plain background, from a lighter red at the centre to a
        // darker red at radius 150.
        QRadialGradient glow(QPointF(150, 100), 150);
        glow.setColorAt(0, QColor(150, 30, 44));
        glow.setColorAt(1, QColor(90, 8, 20));
        p.fillRect(QRectF(0, 0, kW, kH), glow);
        p.setPen(QPen(QColor(120, 80, 10), 0.6));
        p.setBrush(gold(QPointF(60, 20), QPointF(240, 190)));
        // The stem bends from the bottom left to the top right
        QPainterPath stem;
        // The stem is a thin closed shape: out along one cubic curve to the tip at (236, 26), then
        // back along a second curve a few units away, so its width tapers to nothing at the tip.
        stem.moveTo(70, 180);
        stem.cubicTo(110, 120, 170, 60, 236, 26);
        stem.cubicTo(172, 66, 116, 124, 76, 182);
        stem.closeSubpath();
        p.drawPath(stem);
        const int n = 13;
        // Leaflet pairs sit at t = 1/13 … 12/13, so none lands on the base or the tip.
        for (int i = 1; i < n; ++i) {
            const double t = double(i) / n;
            // a point on the stem and its direction
            const double u = 1 - t;
            // These are the four points of the stem's first cubicTo. pt is the cubic Bézier point
            // at t and dir is its derivative, whose angle orients the leaflets.
            const QPointF a(70, 180), b(110, 120), c(170, 60), d(236, 26);
            const QPointF pt = a * u * u * u + b * 3 * u * u * t + c * 3 * u * t * t + d * t * t * t;
            const QPointF dir = (b - a) * 3 * u * u + (c - b) * 6 * u * t + (d - c) * 3 * t * t;
            const double ang = std::atan2(dir.y(), dir.x()) * 180 / kPi;
            // Leaflets shrink toward the tip: at t = 0.5 the length is 62·0.65 = 40.3 and the
            // width is 9 − 2 = 7. The second leaflet of each pair is a tenth shorter, and the two
            // turn 58 degrees to either side of the stem.
            const double len = 62 * (1 - t * 0.7);
            palmLeaflet(p, pt, ang - 58, len, 9 - t * 4);
            palmLeaflet(p, pt, ang + 58, len * 0.9, 9 - t * 4);
        }
    });
}

QImage goldenBear() {
    return drawn(QColor(22, 40, 78), [](QPainter& p) {
        p.setPen(QPen(QColor(110, 74, 10), 0.8));
        p.setBrush(gold(QPointF(110, 20), QPointF(200, 190)));
        // pedestal
        p.drawRect(QRectF(112, 176, 76, 14));
        // legs, body, arms raised, head and ears
        p.drawRoundedRect(QRectF(124, 136, 20, 44), 9, 9);
        p.drawRoundedRect(QRectF(156, 136, 20, 44), 9, 9);
        p.drawEllipse(QRectF(118, 78, 64, 80));
        p.save();
        // Each arm turns 35 degrees outward about its shoulder at (128, 96) or (172, 96). Its
        // rectangle reaches 56 units above the pivot, so the arm points up and away from the body.
        p.translate(128, 96);
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-10, -56, 18, 60), 9, 9);
        p.restore();
        p.save();
        p.translate(172, 96);
        p.rotate(35);
        p.drawRoundedRect(QRectF(-8, -56, 18, 60), 9, 9);
        p.restore();
        p.drawEllipse(QPointF(134, 44), 9, 9);
        p.drawEllipse(QPointF(166, 44), 9, 9);
        p.drawEllipse(QRectF(126, 40, 48, 44));
        p.drawEllipse(QRectF(140, 62, 20, 16));  // muzzle
        // With no pen, the eyes and nose are plain dark dots.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 44, 6));
        p.drawEllipse(QPointF(141, 56), 2.6, 2.6);
        p.drawEllipse(QPointF(159, 56), 2.6, 2.6);
        p.drawEllipse(QPointF(150, 67), 3.6, 2.6);
    });
}

QImage testCard() {
    return drawn(QColor(20, 20, 20), [](QPainter& p) {
        const QColor bars[7] = {QColor(235, 235, 235), QColor(235, 235, 16), QColor(16, 235, 235),
                                QColor(16, 235, 16),   QColor(235, 16, 235), QColor(235, 16, 16),
                                QColor(16, 16, 235)};
        // Each bar is 300/7 ≈ 42.86 units wide and is drawn 0.5 wider, so it overlaps the next one
        // and no background shows at the joins.
        const double w = kW / 7.0;
        for (int i = 0; i < 7; ++i) p.fillRect(QRectF(i * w, 0, w + 0.5, 140), bars[i]);
        // grey steps below
        for (int i = 0; i < 6; ++i) p.fillRect(QRectF(i * kW / 6.0, 140, kW / 6.0 + 0.5, 30), QColor::fromHsv(0, 0, 255 - i * 50));
        p.fillRect(QRectF(0, 170, kW, 30), QColor(16, 16, 16));
        // grid and circle
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        // The semi-transparent grid lines fall at x = 25, 75 … 275 and y = 25, 75, 125, 175, over
        // the bars.
        for (int x = 25; x < kW; x += 50) p.drawLine(QPointF(x, 0), QPointF(x, kH));
        for (int y = 25; y < kH; y += 50) p.drawLine(QPointF(0, y), QPointF(kW, y));
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        // A circle of radius 80 around the centre, with a small cross through the middle.
        p.drawEllipse(QPointF(150, 100), 80, 80);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(130, 100), QPointF(170, 100));
        p.drawLine(QPointF(150, 80), QPointF(150, 120));
    });
}

// ---- INFORMAT ----

QImage punchedCard() {
    return drawn(QColor(60, 86, 110), [](QPainter& p) {
        const QRectF card(14, 30, 272, 140);
        // The outline cuts a 16-unit diagonal off the card's top-left corner.
        QPainterPath outline;
        outline.moveTo(card.left() + 16, card.top());
        outline.lineTo(card.right(), card.top());
        outline.lineTo(card.right(), card.bottom());
        outline.lineTo(card.left(), card.bottom());
        outline.lineTo(card.left(), card.top() + 16);
        outline.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(238, 226, 190));
        p.drawPath(outline);
        // Printed digits in 12 rows and 40 columns, some punched out
        QFont f = boldFont(4.6);
        f.setBold(false);
        p.setFont(f);
        // 40 columns of 6.4 units from x = 20 end at 276, and 12 rows of 10.4 from y = 40 end at
        // 164.8, both inside the card.
        const double colW = 6.4, rowH = 10.4, x0 = 20, y0 = 40;
        std::uint32_t seed = 7;
        // A linear congruential generator with a fixed seed, so the same holes come out on every
        // run. It returns bits 16 to 30 of the state, a value from 0 to 32767.
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7fff;
        };
        for (int c = 0; c < 40; ++c) {
            // Each column gets 1 to 3 holes, with the rows drawn independently, so two may
            // coincide and leave fewer distinct holes. All three rows are always taken from next,
            // so each column uses the same number of draws.
            const int holes = 1 + int(next() % 3);
            int punched[3] = {int(next() % 12), int(next() % 12), int(next() % 12)};
            for (int r = 0; r < 12; ++r) {
                const QRectF cell(x0 + c * colW, y0 + r * rowH, colW, rowH);
                bool hole = false;
                for (int h = 0; h < holes; ++h) hole |= punched[h] == r;
                if (hole) {
                    // A hole is filled with the background colour, inset from its cell, so the
                    // card looks punched through. An unpunched cell in rows 2 to 11 shows the
                    // digit r − 2; rows 0 and 1 stay blank.
                    p.fillRect(QRectF(cell.left() + 1.3, cell.top() + 1.5, colW - 2.6, rowH - 3), QColor(60, 86, 110));
                } else if (r >= 2) {
                    p.setPen(QColor(150, 110, 90));
                    p.drawText(cell, Qt::AlignCenter, QString::number(r - 2));
                }
            }
        }
    });
}

QImage keyboardRows() {
    return drawn(QColor(200, 204, 210), [](QPainter& p) {
        const char* rows[3] = {"AZERTYUIOP", "QSDFGHJKLM", "WXCVBN"};
        // x0 staggers the three rows 16, 28 and 44 units from the left. Rows are 24 + 3 + 6 = 33
        // units apart, at y = 44, 77 and 110.
        const double key = 24, gap = 3, x0[3] = {16, 28, 44};
        p.setFont(boldFont(13));
        for (int r = 0; r < 3; ++r) {
            // The loop stops at each string's terminating NUL, so the rows can differ in length.
            for (int i = 0; rows[r][i]; ++i) {
                const QRectF k(x0[r] + i * (key + gap), 44 + r * (key + gap + 6), key, key);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(90, 92, 98));
                // Each key is drawn twice: a dark copy 2 units lower for its edge, then the white
                // face over it.
                p.drawRoundedRect(k.translated(0, 2), 4, 4);
                p.setBrush(QColor(250, 250, 250));
                p.drawRoundedRect(k, 4, 4);
                p.setPen(QColor(30, 30, 30));
                p.drawText(k, Qt::AlignCenter, QString(QChar(rows[r][i])));
            }
        }
        // the space bar
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 92, 98));
        p.drawRoundedRect(QRectF(80, 152, 150, 24).translated(0, 2), 4, 4);
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(80, 152, 150, 24), 4, 4);
    });
}

QImage floppyDisk() {
    return drawn(QColor(236, 232, 222), [](QPainter& p) {
        const QRectF body(80, 20, 160, 164);
        QPainterPath shell;
        // The shell cuts a 12-unit corner off the top right.
        shell.moveTo(body.topLeft());
        shell.lineTo(body.right() - 12, body.top());
        shell.lineTo(body.right(), body.top() + 12);
        shell.lineTo(body.bottomRight());
        shell.lineTo(body.bottomLeft());
        shell.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(36, 52, 92));
        p.drawPath(shell);
        // the sliding metal shutter and its window
        QLinearGradient metal(QPointF(120, 20), QPointF(200, 80));
        metal.setColorAt(0, QColor(230, 232, 236));
        metal.setColorAt(1, QColor(150, 154, 162));
        p.setBrush(metal);
        p.drawRect(QRectF(118, 20, 92, 62));
        p.setBrush(QColor(36, 52, 92));
        // The shutter window uses the shell colour, so it reads as an opening in the metal.
        p.drawRect(QRectF(176, 30, 18, 42));
        // the label
        p.setBrush(QColor(250, 250, 246));
        p.drawRect(QRectF(98, 104, 124, 80));
        p.setPen(QPen(QColor(120, 160, 220), 1.2));
        // Writing lines run across the label at y = 124, 136, 148, 160 and 172.
        for (double y = 124; y < 180; y += 12) p.drawLine(QPointF(104, y), QPointF(216, y));
        // write-protect and density holes
        p.setPen(Qt::NoPen);
        // Both small holes are painted in the background colour so they show through the shell.
        p.setBrush(QColor(236, 232, 222));
        p.drawRect(QRectF(86, 166, 8, 10));
        p.drawRect(QRectF(226, 166, 8, 10));
    });
}

QImage andGate() {
    return drawn(Qt::white, [](QPainter& p) {
        p.setPen(QPen(QColor(20, 20, 20), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(236, 244, 255));
        QPainterPath gate;
        // The body is a straight back at x = 110 and a top edge to x = 160. A half circle of
        // radius 50 centred at (160, 100) then sweeps clockwise down to (160, 150), and the bottom
        // edge returns to x = 110.
        gate.moveTo(110, 50);
        gate.lineTo(160, 50);
        gate.arcTo(QRectF(110, 50, 100, 100), 90, -180);
        gate.lineTo(110, 150);
        gate.closeSubpath();
        p.drawPath(gate);
        // The inputs meet the back at y = 78 and 122, and the output starts at x = 210, the
        // rightmost point of the arc.
        p.drawLine(QPointF(50, 78), QPointF(110, 78));
        p.drawLine(QPointF(50, 122), QPointF(110, 122));
        p.drawLine(QPointF(210, 100), QPointF(260, 100));
        p.setFont(boldFont(20));
        p.setPen(QColor(20, 20, 20));
        p.drawText(QRectF(20, 64, 28, 28), Qt::AlignCenter, "A");
        p.drawText(QRectF(20, 108, 28, 28), Qt::AlignCenter, "B");
        p.drawText(QRectF(262, 86, 28, 28), Qt::AlignCenter, "S");
    });
}

QImage byteBits() {
    return drawn(QColor(18, 26, 38), [](QPainter& p) {
        const char* bits = "01000001";
        // The row is 8·32 + 7·3 = 277 units wide, so x0 = (300 − 277)/2 = 11.5 centres it.
        const double w = 32, gap = 3, x0 = (kW - (8 * w + 7 * gap)) / 2;
        p.setFont(boldFont(26));
        for (int i = 0; i < 8; ++i) {
            // A '1' gets a lit cell, bright text and a lit lamp; a '0' gets the dim versions.
            const bool on = bits[i] == '1';
            const QRectF cell(x0 + i * (w + gap), 70, w, 50);
            p.setPen(QPen(QColor(80, 200, 120), 2));
            p.setBrush(on ? QColor(40, 120, 70) : QColor(26, 40, 52));
            p.drawRoundedRect(cell, 4, 4);
            p.setPen(on ? QColor(220, 255, 230) : QColor(120, 170, 140));
            p.drawText(cell, Qt::AlignCenter, QString(QChar(bits[i])));
            // a lamp above each bit
            p.setPen(Qt::NoPen);
            p.setBrush(on ? QColor(255, 214, 80) : QColor(60, 66, 74));
            // The lamp sits 42 units above the cell centre: the centre is at y = 95, so the lamp
            // is at y = 53.
            p.drawEllipse(cell.center() - QPointF(0, 42), 7, 7);
        }
    });
}

// ---- Tunes ----

constexpr int kPpq = 480;
std::uint32_t ticks(double quarters) { return std::uint32_t(std::lround(quarters * kPpq)); }

// One instrument line of a tune: track name, MIDI program number, melody text for parseMelody, a
// single velocity for every note, and an offset added to every note's start.
struct Voice {
    const char* name;
    int program;
    const char* melody;
    int velocity;
    double offset = 0;  // in quarter notes
};

// One track a voice, on channels 0, 1, 2…; channel 9 is never used.
std::vector<std::uint8_t> tune(const char* title, double bpm, const std::vector<Voice>& voices,
                               double articulation = 0.92) {
    // The first track carries only the title and the tempo, both at tick 0; the voice tracks
    // follow in the order given.
    MidiTrack conductor(title);
    conductor.tempo(0, bpm);
    std::vector<MidiTrack> tracks{conductor};
    int channel = 0;
    for (const auto& v : voices) {
        MidiTrack t(v.name);
        // The program and the two controller values are set at tick 0, before any note, and every
        // voice gets the same two controller settings.
        t.program(0, channel, v.program);
        t.control(0, channel, 7, 110);
        t.control(0, channel, 91, 45);
        for (const auto& n : parseMelody(v.melody, 0))
            t.note(ticks(v.offset + n.start), ticks(n.length * articulation), channel, n.pitch, v.velocity);
        tracks.push_back(t);
        ++channel;
    }
    return encodeMidiFile(tracks, kPpq);
}

}  // namespace

// All parts run from tick 0; their leading rests hold the orchestra and timpani back while the
// trumpets play.
std::vector<std::uint8_t> zarathustraFanfare() {
    // The trumpets rise C, G, C; the orchestra answers in C major then C
    // minor; the timpani beat C and G under it all.
    return tune("Zarathoustra", 60,
                {{"Trompettes", 56, "r:w C4:w G4:w C5:w. E5:q Eb5:w r:h", 112},
                 {"Orgue", 19, "C2:w C2:w C2:w C2:w C2:w C2:w", 70},
                 {"Orchestre", 48, "r:w r:w r:w r:w. C4:q C4:w", 96},
                 {"Orchestre 2", 48, "r:w r:w r:w r:w. G4:q G4:w", 96},
                 {"Timbales", 47,
                  "r:w r:w r:w r:w r:w C3:e G2:e C3:e G2:e C3:e G2:e C3:e G2:e C3:q G2:q", 120}});
}

std::vector<std::uint8_t> valkyriesRide() {
    // The galloping figure climbs the chords of B minor, D major and again.
    const char* ride =
        "F#3:s B3:e. B3:e D4:q. B3:e D4:q | D4:s F#4:e. D4:e F#4:q. D4:e F#4:q | "
        "F#4:s A4:e. F#4:e A4:q. A3:e D4:q | A3:s D4:e. F#4:e D4:q. r:e r:q | "
        "F#3:s B3:e. B3:e D4:q. B3:e D4:q | D4:s F#4:e. D4:e F#4:q. D4:e F#4:q | "
        "F#4:s A4:e. F#4:e A4:q. A3:e D4:q | B3:w.";
    // Both voices play the same ride text, so horns and trombones sound in unison at different
    // velocities.
    return tune("Walkyries", 84,
                {{"Cors", 60, ride, 112},
                 {"Trombones", 57, ride, 96}});
}

std::vector<std::uint8_t> mountainKing() {
    const char* line =
        "B3:e C#4:e D4:e E4:e F#4:e D4:e F#4:q | F4:e C#4:e F4:q E4:e C4:e E4:q | "
        "B3:e C#4:e D4:e E4:e F#4:e D4:e F#4:e B4:e | A4:e F#4:e D4:e F#4:e A4:h";
    // both holds the line twice, joined by a bar mark. It outlives the tune call, so the c_str
    // pointers stay valid while the voices are read.
    const std::string both = std::string(line) + " | " + line;
    // Articulation 0.6 keeps only 60% of each note's length, giving short, detached notes.
    return tune("Roi de la montagne", 112,
                {{"Basson", 70, both.c_str(), 100}, {"Pizzicati", 45, both.c_str(), 90}}, 0.6);
}

std::vector<std::uint8_t> entertainerRag() {
    // The two hands are separate voices on channels 0 and 1, both on program 0; the left hand
    // opens with a rest.
    return tune("The Entertainer", 76,
                {{"Piano", 0,
                  "D5:s D#5:s E5:s C6:e E5:s C6:e E5:s C6:q. r:s C6:s D6:s D#6:s E6:s C6:s D6:s E6:e B5:s D6:e "
                  "C6:h",
                  100},
                 {"Piano main gauche", 0,
                  "r:q C3:e E3:e G3:e C3:e E3:e G3:e C3:e E3:e G3:e C3:e F3:e A3:e G2:e G3:e C3:h", 72}},
                0.8);
}

std::vector<std::uint8_t> williamTellGalop() {
    const char* galop =
        "G4:s G4:s G4:e G4:s G4:s G4:e G4:s G4:s C5:e D5:e E5:e | "
        "G4:s G4:s G4:e G4:s G4:s G4:e G4:s G4:s G4:e C5:e E5:e D5:e B4:e G4:e | "
        "G4:s G4:s G4:e G4:s G4:s G4:e G4:s G4:s C5:e D5:e E5:e | "
        "C5:e E5:e D5:e B4:e C5:q";
    // Trumpets and strings share the galop line; the basses alternate two notes under it.
    return tune("Guillaume Tell", 152,
                {{"Trompettes", 56, galop, 110},
                 {"Cordes", 48, galop, 90},
                 {"Basses", 43,
                  "C3:q G2:q C3:q G2:q C3:q G2:q C3:q G2:q C3:q G2:q C3:q G2:q C3:q G2:q C3:q G2:q C3:q", 90}},
                0.7);
}

Signal projectorRunning() {
    // The claw pulls the film 24 times a second: a dry click each time, over
    // the hum of the motor and the whirr of the reels; about four seconds.
    const double length = 4.0;
    // The signal is created at its full four-second length, and the loop below writes every sample
    // of it.
    Signal s = silence(length);
    // One noise source feeds both the bed and every click, so the order in which samples are drawn
    // from it shapes the result.
    Noise noise(24);
    Biquad whirr = Biquad::bandPass(900, 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // The bed is band-passed noise around 900 Hz for the whirr, plus sines at 100 and 200 Hz
        // for the motor hum.
        s[i] = 0.05f * whirr.process(noise.next()) + float(0.05 * std::sin(2 * kPi * 100 * t) +
                                                         0.025 * std::sin(2 * kPi * 200 * t));
    }
    // Clicks start at 0.05 s and come every 1/24 s while t stays below 3.95 s, which makes 94
    // clicks.
    for (double t = 0.05; t < length - 0.05; t += 1.0 / 24) {
        Signal click = silence(0.02);
        // A fresh filter for each click, so no filter state carries over from the previous click.
        Biquad snap = Biquad::bandPass(2400, 2.0);
        for (std::size_t i = 0; i < click.size(); ++i)
            click[i] = snap.process(noise.next()) * float(std::exp(-timeOf(i) / 0.003));
        addPartial(click, 0, 620, 0.4, 0.006, 0.0005, 0.02);
        mixAt(s, click, t, 0.9f);
    }
    // The fades and normalisation come after all mixing, so they act on the finished sound.
    fadeIn(s, 0.3);
    fadeOut(s, 0.4);
    normalise(s, 0.5f);
    return s;
}

Signal dialUpModem() {
    // Dial tone, the digits of the number, the answer tone of the far modem,
    // then the hiss and warble of the two modems agreeing on a speed.
    Signal s = silence(0.1);
    // t is the start time, in seconds, of the next stage; each stage moves it on.
    double t = 0.1;
    // Adds one partial per frequency, all starting together with the same length and amplitude.
    auto addTones = [&](std::initializer_list<double> freqs, double start, double len, double amp) {
        for (double f : freqs) addPartial(s, start, f, amp, 1e9, 0.004, len);
    };
    addTones({350, 440}, t, 1.0, 0.3);  // dial tone
    t += 1.1;
    // The keypad grid: each digit sounds one row tone and one column tone together.
    const double rows[4] = {697, 770, 852, 941}, cols[3] = {1209, 1336, 1477};
    const int digits[] = {0, 1, 4, 7, 5, 2, 8, 3, 6, 9};
    for (int d : digits) {
        // Digits 1 to 9 fill the grid row by row, and 0 sits in the fourth row, middle column: 5 →
        // row 1, column 1 → 770 and 1336 Hz; 0 → 941 and 1336 Hz.
        const int row = d == 0 ? 3 : (d - 1) / 3, col = d == 0 ? 1 : (d - 1) % 3;
        addTones({rows[row], cols[col]}, t, 0.09, 0.3);
        // Each digit sounds for 0.09 s, one every 0.16 s, so the ten digits move t from 1.2 to
        // 2.8.
        t += 0.16;
    }
    t += 0.4;
    // After a 0.4 s pause, the answer tone runs from 3.2 s for 1.2 s, and t moves to 4.5.
    addTones({2100}, t, 1.2, 0.3);  // answer tone
    t += 1.3;
    // negotiation: alternating carriers, then scrambled noise
    const double carriers[] = {980, 1180, 1650, 1850, 2400, 1200};
    for (int i = 0; i < 6; ++i) {
        addTones({carriers[i]}, t, 0.22, 0.25);
        // Odd-numbered carriers also get a quieter tone at 1.5 times their frequency: 1180 → 1770,
        // 1850 → 2775, 1200 → 1800.
        if (i % 2) addTones({carriers[i] * 1.5}, t, 0.22, 0.12);
        t += 0.25;
    }
    Noise noise(56);
    Signal hiss = silence(2.0);
    Biquad band = Biquad::bandPass(1800, 0.6);
    // The band's centre sweeps 1800 ± 600 Hz three times a second, and the level wobbles between
    // 0.6 and 1.0 eleven times a second; the filter is retuned on every sample.
    for (std::size_t i = 0; i < hiss.size(); ++i) {
        const double u = timeOf(i);
        band.retuneBandPass(1800 + 600 * std::sin(2 * kPi * 3 * u), 0.6);
        hiss[i] = band.process(noise.next()) * float(0.8 + 0.2 * std::sin(2 * kPi * 11 * u));
    }
    fadeOut(hiss, 0.2);
    // The hiss starts at t = 6.0 s, after the six 0.25 s carriers, and lasts 2 s.
    mixAt(s, hiss, t, 0.8f);
    normalise(s, 0.45f);
    return s;
}

// Pairs each picture path with the function that draws it. The functions are named, not called, so
// nothing is drawn here.
std::vector<NamedPicture> bankPictures() {
    return {
        {"CINEMA/clap.gif", clapperboard},    {"CINEMA/pellicul.gif", filmStrip},
        {"CINEMA/palme.gif", goldenPalm},     {"CINEMA/ours.gif", goldenBear},
        {"CINEMA/mire.gif", testCard},        {"INFORMAT/carteper.gif", punchedCard},
        {"INFORMAT/azerty.gif", keyboardRows}, {"INFORMAT/disquett.gif", floppyDisk},
        {"INFORMAT/porteet.gif", andGate},    {"INFORMAT/octet.gif", byteBits},
    };
}

// Pairs each sound path with its generator; neither sound is built until its function runs.
std::vector<NamedSound> bankSounds() {
    return {{"CINEMA/projo.wav", projectorRunning}, {"INFORMAT/modem.wav", dialUpModem}};
}

// Pairs each tune path with the function that builds its MIDI bytes on demand.
std::vector<NamedTune> bankTunes() {
    return {{"CINEMA/zarathou.mid", zarathustraFanfare},
            {"CINEMA/walkyrie.mid", valkyriesRide},
            {"CINEMA/roimont.mid", mountainKing},
            {"CINEMA/joplin.mid", entertainerRag},
            {"CINEMA/tell.mid", williamTellGalop}};
}

}  // namespace vornel::assetgen
