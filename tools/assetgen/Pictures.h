#pragma once
// The pictures of the program folder, drawn with QPainter.

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace vornel::assetgen {

// Background of the main menu for a screen of width × height pixels: a
// light sky over low hills, kept pale everywhere so that the black text of
// the controls stays readable wherever they sit.
QImage menuBackground(int width, int height);

// An object drawn on a menu background (sun, kite, balloon, bubbles, birds)
// and the box it covers on the picture, in pixels. Each of the three
// pictures places them where, on the screens it is shown on, they stay clear
// of the menu's controls; the pink bubble carries the surprise's hot spot.
struct MenuDecoration {
    QString name;
    QRectF box;
};
std::vector<MenuDecoration> menuDecorations(int width, int height);

// Frame 0..5 of the baby who waves at the players (transparent background).
QImage babyFrame(int frame);
// The twinkling star, stretched by the menu (transparent background).
QImage star();
// The hidden surprise of the menu: the baby popping out of a gift box.
QImage surprise();

QImage playBackground();     // the play window
QImage optionsBackground();  // the options window
QImage tipsBackground();     // the tips window
QImage gameIcon();           // the game program
QImage editorIcon();         // the question editor

// Pictures of the delivered bank's questions.
QImage olympicRings();
QImage flagJapan();
QImage flagItaly();
QImage flagSweden();
QImage flagGreece();
QImage rainbow();

struct NamedPicture {
    QString file;  // relative to the program folder; the ending gives the format
    std::function<QImage()> draw;
};
std::vector<NamedPicture> allPictures();

}  // namespace vornel::assetgen
