#include "PlayWindow.h"

#include "QuestionRecord.h"

#include <QFontMetrics>

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "BankFiles.h"
#include "ControllerHub.h"
#include "InputSettings.h"
#include "PlayTexts.h"
#include "PlatformQt.h"
#include "QtKeys.h"

namespace vornel {
namespace {

// The design is 1024 x 768 pixels; the logic's twips are 15 to a pixel.
constexpr int kDesignWidth = 1024, kDesignHeight = 768;
constexpr double kTwipsPerPixel = 15.0;

// The score area: three columns in Frame1; the bars' twips are counted from
// kBarOrigin (so the full bar, 960 to 6210 twips, lies at 112 to 462).
constexpr int kBarOrigin = 48;
constexpr int kColumnX[3] = {8, 128, 248};
constexpr int kColumnWidth = 116;
constexpr int kBarX = 28, kBarWidth = 60;
// The picture box and the time bar.
const QRect kPictureBox(398, 554, 214, 136);
constexpr int kTimeBarX = 545, kTimeBarY = 531, kTimeBarHeight = 18;

// Names and percentages are as large as their column allows, texts as
// large as their box allows up to these sizes: a question of one or two
// lines is 4 % of the window's height at every size.
constexpr int kNameFontPx = 30, kNameMargin = 10;
constexpr int kPercentFontPx = 40, kPointsFontPx = 28, kCounterFontPx = 26;
constexpr int kQuestionFontPx = 32, kAnswerFontPx = 28, kExplicationFontPx = 22, kThemeFontPx = 36;
// The question box; the bet announcement covers it.
const QRect kQuestionBox(398, 60, 616, 186);

const char* const kPlayerColours[3] = {"#4a90e2", "#e9514e", "#36b36a"};
// The window's background picture, when the program folder has one.
const char* const kBackgroundFiles[] = {"fondjeu.jpg", "imgjeu.jpg", "jeu.jpg"};

QString q(const std::string& s) { return QString::fromStdString(s); }

QString rgb(const Rgb& c) { return QString("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b); }

// The name written upwards along a bar, light on dark edges so that it reads
// on the bar and on its background alike.
class VerticalLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0, height());
        p.rotate(-90);
        QPainterPath path;
        const QFontMetrics fm(font());
        const int x = 8;
        const int y = (width() + fm.ascent() - fm.descent()) / 2;
        path.addText(x, y, font(), text());
        p.setPen(QPen(QColor(20, 20, 40, 200), std::max(2.0, font().pixelSize() / 6.0)));
        p.drawPath(path);
        p.fillPath(path, Qt::white);
    }
};

}  // namespace

PlayWindow::PlayWindow(GameSetup& setup, GameOptions& options, Services& services, QWidget* parent)
    : QWidget(parent) {
    setObjectName("FormJEU");
    setWindowTitle(kPlayCaption);
    setFocusPolicy(Qt::StrongFocus);
    for (const char* name : kBackgroundFiles) {
        const auto file = findFileNoCase(name);
        m_background = pictureFile(file);
        if (!m_background.isNull()) break;
    }
    buildControls();
    m_timerQuestion.qtimer().setObjectName("TimerQuestion");
    m_timerJingle.qtimer().setObjectName("TimerJingle");
    m_timerMSG.qtimer().setObjectName("TimerMSG");
    m_timerPari.qtimer().setObjectName("TimerPari");
    m_game = std::make_unique<PlayGame>(setup, options, services,
                                        PlayTimers{m_timerQuestion, m_timerJingle, m_timerMSG, m_timerPari},
                                        static_cast<PlayView&>(*this));
    qApp->installEventFilter(this);

    QRect area(0, 0, kDesignWidth, kDesignHeight);
    if (const QScreen* s = screen()) area = s->availableGeometry();
    resize(std::max(area.width(), 640), std::max(area.height(), 480));
    move(area.topLeft());

    m_game->setUp();
    setUpInputs();
    relayout();
}

void PlayWindow::setUpInputs() {
    const InputSettings inputs = readInputSettings();
    m_keys = inputs.keys;
    m_controllers = ControllerAssignments(inputs.controllers);
    if (ControllerHub* hub = ControllerHub::current()) {
        for (const ControllerEvent& e : hub->plugged()) m_controllers.handle(e);
        connect(hub, &ControllerHub::controllerEvent, this, &PlayWindow::controllerEvent);
    }
    PlayerInputs p{m_keys, {}};
    for (int i = 0; i < 3; ++i) p.controllerNames[static_cast<std::size_t>(i)] = m_controllers.heldName(i);
    m_game->setInputs(p);
}

void PlayWindow::controllerEvent(const ControllerEvent& e) {
    const ControllerAnswer a = m_controllers.handle(e);
    if (e.kind != ControllerEvent::Kind::Button) {
        // Plugged in or out: the messages name what each player holds now.
        PlayerInputs p{m_keys, {}};
        for (int i = 0; i < 3; ++i)
            p.controllerNames[static_cast<std::size_t>(i)] = m_controllers.heldName(i);
        m_game->setInputs(p);
        return;
    }
    // As keys: nothing while a message box is open.
    if (a.slot < 0 || !isVisible() || QApplication::activeModalWidget()) return;
    m_game->controllerAnswer(a.slot, a.value);
}

PlayWindow::~PlayWindow() { qApp->removeEventFilter(this); }

// ---------------------------------------------------------------- controls

QLabel* PlayWindow::addLabel(QWidget* parent, const char* name, QRect rect, int fontPx, bool bold) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFocusPolicy(Qt::NoFocus);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    place(l, rect, fontPx);
    return l;
}

void PlayWindow::place(QWidget* widget, QRect rect, int fontPx) { m_placed.push_back({widget, rect, fontPx}); }

void PlayWindow::buildControls() {
    m_labelNBQuest = addLabel(this, "LabelNBQuest", {16, 12, 280, 40}, kCounterFontPx, true);
    m_labelNBQuest->setStyleSheet("color: #1a237e;");
    m_label2 = addLabel(this, "Label2", {300, 20, 172, 28}, 16);
    m_label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label2->setText("Question créée par\u00A0:");
    m_label2->setStyleSheet("color: #3c4a5c;");
    m_labelAuteur = addLabel(this, "LabelAuteur", {478, 20, 150, 28}, 17, true);
    m_labelAuteur->setStyleSheet("color: #1a237e;");

    m_commandPari = new QPushButton("&Aide de jeu", this);
    m_commandPari->setObjectName("CommandPari");
    place(m_commandPari, {636, 12, 122, 40}, 18);
    m_command3 = new QPushButton("&Touches", this);
    m_command3->setObjectName("Command3");
    place(m_command3, {764, 12, 116, 40}, 18);
    m_commandQuit = new QPushButton("&Quitter", this);
    m_commandQuit->setObjectName("CommandQuit");
    place(m_commandQuit, {886, 12, 128, 40}, 18);
    for (QPushButton* b : {m_commandPari, m_command3, m_commandQuit}) {
        // Styled one by one: a style on the window would reach the message boxes it parents.
        b->setStyleSheet(
            "QPushButton { background: #f4f1e8; color: #1b1b2f; border: 2px solid #c9a227; border-radius: "
            "6px; }"
            "QPushButton:hover { background: #fff7d6; }");
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_commandQuit, &QPushButton::clicked, this, [this] { m_game->quitGame(); });
    connect(m_command3, &QPushButton::clicked, this, [this] { m_game->showKeysHelp(); });
    connect(m_commandPari, &QPushButton::clicked, this, [this] { m_game->showBettingHelp(); });

    // The score area.
    m_frame1 = new QGroupBox("Scores des joueurs", this);
    m_frame1->setObjectName("Frame1");
    m_frame1->setFocusPolicy(Qt::NoFocus);
    m_frame1->setStyleSheet(
        "QGroupBox#Frame1 { background: rgba(24, 30, 72, 238); border: 2px solid #c9a227;"
        " border-radius: 10px; margin-top: 0px; }"
        "QGroupBox#Frame1::title { color: white; subcontrol-origin: padding; subcontrol-position: top center;"
        " padding-top: 4px; }");
    place(m_frame1, {10, 60, 376, 630}, 17);
    for (int i = 0; i < 3; ++i) {
        Column& c = m_columns[static_cast<std::size_t>(i)];
        const int x = kColumnX[i];
        const QString n = QString::number(i);
        const char* colour = kPlayerColours[i];
        c.shape = new QFrame(m_frame1);
        c.shape->setObjectName("ShapeJoueur_" + n);
        place(c.shape, {x, 28, kColumnWidth, 590}, 0);
        c.nom = addLabel(m_frame1, "", {x + 4, 31, kColumnWidth - 8, 40}, kNameFontPx, true);
        c.nom->setObjectName("LabelJoueurNom_" + n);
        c.nom->setAlignment(Qt::AlignCenter);
        c.nom->setStyleSheet("color: white;");
        c.rep = addLabel(m_frame1, "", {x + 4, 70, kColumnWidth - 8, 42}, 36, true);
        c.rep->setObjectName("LabelJoueurREP_" + n);
        c.rep->setAlignment(Qt::AlignCenter);
        c.rep->setStyleSheet("color: #ffe066;");
        c.back = new QFrame(m_frame1);
        c.back->setObjectName("PictureBack_" + n);
        c.back->setStyleSheet("background: rgba(255,255,255,45); border: 1px solid rgba(255,255,255,110);");
        place(c.back, {x + kBarX, kBarOrigin + 64, kBarWidth, 350}, 0);
        c.barre = new QFrame(m_frame1);
        c.barre->setObjectName("PictureBarre_" + n);
        c.barre->setStyleSheet(QString("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1,"
                                       " stop:0.5 white, stop:1 %1); border: 1px solid %1;")
                                   .arg(colour));
        c.nomBarre = new VerticalLabel(m_frame1);
        c.nomBarre->setObjectName("TextNomBarre_" + n);
        place(c.nomBarre, {x + kBarX, kBarOrigin + 64, kBarWidth, 350}, 24);
        QFont bf = c.nomBarre->font();
        bf.setBold(true);
        c.nomBarre->setFont(bf);
        c.pointsPari = addLabel(m_frame1, "", {x + 4, 466, kColumnWidth - 8, 34}, kPointsFontPx, true);
        c.pointsPari->setObjectName("LabelPointsPari_" + n);
        c.pointsPari->setAlignment(Qt::AlignCenter);
        c.pointsPari->setStyleSheet("color: #a6f0a6;");
        c.pourcentage = addLabel(m_frame1, "", {x + 4, 500, kColumnWidth - 8, 48}, kPercentFontPx, true);
        c.pourcentage->setObjectName("LabelPourcentage_" + n);
        c.pourcentage->setAlignment(Qt::AlignCenter);
        c.pourcentage->setStyleSheet("color: white;");
        struct Cell {
            QLabel** label;
            const char* name;
            int dx, w;
            const char* text;
        };
        const Cell row[] = {{&c.pointRep, "LabelPointRep_", 2, 30, ""},
                            {&c.mult, "LabelMult_", 32, 16, "x"},
                            {&c.coef, "LabelCoef_", 48, 18, ""},
                            {&c.egale, "LabelEgale_", 66, 16, "="},
                            {&c.resultat, "LabelResultat_", 82, 32, ""}};
        for (const Cell& cell : row) {
            *cell.label = addLabel(m_frame1, "", {x + cell.dx, 550, cell.w, 34}, 19, true);
            (*cell.label)->setObjectName(cell.name + n);
            (*cell.label)->setAlignment(Qt::AlignCenter);
            (*cell.label)->setText(cell.text);
            (*cell.label)->setStyleSheet("color: #ffe9a8;");
            (*cell.label)->hide();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{c.shape, c.nom, c.rep, c.back, c.barre, c.nomBarre,
                                                          c.pourcentage, c.pointsPari})
            w->hide();
    }

    // The question area.
    m_textQuestion = addLabel(this, "TextQuestion", kQuestionBox, kQuestionFontPx, true);
    m_textQuestion->setWordWrap(true);
    m_textQuestion->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textQuestion->setStyleSheet(
        "background: rgba(255,255,255,240); color: #14142b; border: 3px solid #e0b030; border-radius: 10px;"
        " padding: 6px 10px;");
    for (int i = 0; i < 3; ++i) {
        const int y = 254 + i * 92;
        QLabel* num = addLabel(this, "", {398, y + 19, 48, 48}, 30);
        num->setObjectName(QString("LabelNumRep_%1").arg(i));
        num->setText(QString::number(i + 1));
        num->setAlignment(Qt::AlignCenter);
        m_labelNumRep[static_cast<std::size_t>(i)] = num;
        QLabel* rep = addLabel(this, "", {454, y, 560, 86}, kAnswerFontPx);
        rep->setObjectName(QString("TextRep_%1").arg(i));
        rep->setWordWrap(true);
        rep->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_textRep[static_cast<std::size_t>(i)] = rep;
        m_repBack[static_cast<std::size_t>(i)] = {-1, -1, -1};
    }
    m_shape1 = new QFrame(this);
    m_shape1->setObjectName("Shape1");
    m_shape1->setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #e53935, stop:0.5 #fdd835, stop:1 "
        "#43a047);"
        " border: 1px solid white; border-radius: 4px;");
    m_shape1->hide();

    m_imageQuestion = addLabel(this, "ImageQuestion", kPictureBox, 0);
    m_imageQuestion->setAlignment(Qt::AlignCenter);
    m_imageQuestion->hide();

    m_textExplication = addLabel(this, "TextExplication", {620, 554, 394, 136}, kExplicationFontPx);
    m_textExplication->setWordWrap(true);
    m_textExplication->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textExplication->setStyleSheet(
        "background: rgba(232,244,255,240); color: #10243e; border: 2px solid #6fa8dc; border-radius: 8px;"
        " padding: 6px 8px;");
    m_textExplication->hide();

    m_labelTheme = addLabel(this, "LabelTheme", kQuestionBox, kThemeFontPx, true);
    m_labelTheme->setWordWrap(true);
    m_labelTheme->setAlignment(Qt::AlignCenter);
    m_labelTheme->setStyleSheet(
        "background: rgba(25,20,70,235); color: #ffe066; border: 3px solid #ffe066; border-radius: 12px;"
        " padding: 8px;");
    m_labelTheme->hide();

    m_labelMSG = addLabel(this, "LabelMSG", {10, 700, 1004, 56}, 30, true);
    m_labelMSG->setAlignment(Qt::AlignCenter);
    m_labelMSG->setStyleSheet("color: #6a1b9a;");

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName("Text1");
    m_text1->setFrame(false);
    m_text1->setStyleSheet("background: transparent; border: none; color: transparent;");
    m_text1->setGeometry(0, 0, 1, 1);
}

// ---------------------------------------------------------------- layout

int PlayWindow::px(double v) const { return static_cast<int>(std::lround(v * m_scale)); }

void PlayWindow::relayout() {
    m_scale = std::min(width() / double(kDesignWidth), height() / double(kDesignHeight));
    const int ox = (width() - px(kDesignWidth)) / 2, oy = (height() - px(kDesignHeight)) / 2;
    for (const Placed& p : m_placed) {
        const bool top = p.widget->parentWidget() == this;
        const QRect r = p.rect;
        p.widget->setGeometry((top ? ox : 0) + px(r.x()), (top ? oy : 0) + px(r.y()), px(r.width()),
                              px(r.height()));
        if (p.fontPx > 0) {
            QFont f = p.widget->font();
            f.setPixelSize(std::max(8, px(p.fontPx)));
            p.widget->setFont(f);
        }
    }
    for (Column& c : m_columns) {
        c.borderWidth = -1;
        fitText(c.nom, kNameFontPx, kNameMargin);
        fitText(c.pourcentage, kPercentFontPx, kNameMargin);
        fitText(c.pointsPari, kPointsFontPx, kNameMargin);
    }
    fitText(m_labelNBQuest, kCounterFontPx, 0);
    fitWrapped(m_textQuestion, kQuestionFontPx);
    for (QLabel* rep : m_textRep) fitWrapped(rep, kAnswerFontPx);
    for (QLabel* num : m_labelNumRep)  // round at every size
        num->setStyleSheet(QString("background: #ffd24d; color: #1b1b2f; border: 2px solid white;"
                                   " border-radius: %1px;")
                               .arg(num->width() / 2));
    fitWrapped(m_textExplication, kExplicationFontPx);
    fitWrapped(m_labelTheme, kThemeFontPx);
    m_pictureTried = false;
    m_pictureArea = QRect();
    if (!m_background.isNull())
        m_backgroundScaled =
            m_background.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    refresh();
}

void PlayWindow::layoutBars() {
    const PlayScreen& sc = m_game->screen();
    for (std::size_t i = 0; i < 3; ++i) {
        const PlayerColumn& m = sc.columns[i];
        const int top = px(kBarOrigin + m.barTop / kTwipsPerPixel);
        const int bottom = px(kBarOrigin + (m.barTop + m.barHeight) / kTwipsPerPixel);
        m_columns[i].barre->setGeometry(px(kColumnX[i] + kBarX), top, px(kBarWidth),
                                        std::max(0, bottom - top));
        m_columns[i].barre->setVisible(m.visible && bottom > top);
    }
    const int oy = (height() - px(kDesignHeight)) / 2, ox = (width() - px(kDesignWidth)) / 2;
    m_shape1->setGeometry(ox + px(kTimeBarX), oy + px(kTimeBarY), px(sc.shape1Width / kTwipsPerPixel),
                          px(kTimeBarHeight));
}

QRect PlayWindow::pictureArea() const {
    // The free band of the window as laid out now: under the time bar and
    // above the prompt line, from the answers' left edge to the question's
    // right edge, stopping short of the explanation when it is shown.
    const int gap = px(6);
    const int left = m_textRep[0]->geometry().left();
    const int top = m_shape1->geometry().top() + px(kTimeBarHeight) + gap;
    int right = m_textQuestion->geometry().right();
    if (!m_textExplication->isHidden()) right = m_textExplication->geometry().left() - gap;
    const int bottom = m_labelMSG->geometry().top() - gap;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void PlayWindow::layoutPicture() {
    const PlayScreen& sc = m_game->screen();
    if (!m_pictureTried || sc.imageFile != m_pictureFile) {
        m_pictureFile = sc.imageFile;
        m_pictureTried = true;
        m_picture = QPixmap();
        m_pictureArea = QRect();
        // A missing or unreadable picture shows nothing.
        if (!m_pictureFile.empty()) m_picture = pictureFile(m_pictureFile);
        if (m_picture.isNull()) m_imageQuestion->clear();
    }
    if (m_picture.isNull()) return;
    const QRect area = pictureArea();
    if (area == m_pictureArea && m_pictureCode == sc.imageSizeCode) return;
    m_pictureArea = area;
    m_pictureCode = sc.imageSizeCode;
    // The size code in screen pixels (the window's scale), kept whole
    // inside the free band.
    const ShownSize shown = shownPictureSize(sc.imageSizeCode, px(m_picture.width()), px(m_picture.height()),
                                             area.width(), area.height());
    m_imageQuestion->setGeometry(area.left(), area.top(), shown.width, shown.height);
    m_imageQuestion->setPixmap(m_picture.scaled(QSize(shown.width, shown.height), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
}

void PlayWindow::layoutBetRow(Column& c, std::size_t column) {
    // "1 x 1 = 1": the five cells side by side with even gaps, the row
    // centred in its column, whatever the numbers' widths (the logic's
    // texts keep the place of a sign as a space, which is not drawn).
    QLabel* cells[] = {c.pointRep, c.mult, c.coef, c.egale, c.resultat};
    const int gap = px(3);
    int total = -gap;
    int widths[5];
    for (int k = 0; k < 5; ++k) {
        const QString text = cells[k]->text().trimmed();
        if (cells[k]->text() != text) cells[k]->setText(text);
        widths[k] = QFontMetrics(cells[k]->font()).horizontalAdvance(text) + 2;
        total += widths[k] + gap;
    }
    const int columnLeft = px(kColumnX[column]), columnWidth = px(kColumnWidth);
    int x = columnLeft + std::max(0, (columnWidth - total) / 2);
    for (int k = 0; k < 5; ++k) {
        const QRect r = cells[k]->geometry();
        cells[k]->setGeometry(x, r.y(), widths[k], r.height());
        x += widths[k] + gap;
    }
}

void PlayWindow::setBold(QWidget* widget, bool bold) {
    QFont f = widget->font();
    if (f.bold() == bold) return;
    f.setBold(bold);
    widget->setFont(f);
}

// Shrinks a one-line label's font until its text fits its width.
void PlayWindow::fitText(QLabel* label, int fontPx, int margin) {
    QFont f = label->font();
    int size = std::max(8, px(fontPx));
    f.setPixelSize(size);
    while (size > 8 && QFontMetrics(f).horizontalAdvance(label->text()) > label->width() - px(margin))
        f.setPixelSize(--size);
    if (f != label->font()) label->setFont(f);
}

void PlayWindow::setWrapped(QLabel* label, const std::string& text, int fontPx) {
    const QString t = q(text);
    if (label->text() == t) return;
    label->setText(t);
    fitWrapped(label, fontPx);
}

// Shrinks a word-wrapped label's font until its text fits its box; short
// texts keep the designed size.
void PlayWindow::fitWrapped(QLabel* label, int fontPx) {
    QFont f = label->font();
    int size = std::max(8, px(fontPx));
    f.setPixelSize(size);
    const QRect inner = label->contentsRect();
    const int flags = Qt::TextWordWrap | int(label->alignment());
    auto fits = [&] {
        return QFontMetrics(f).boundingRect(inner, flags, label->text()).height() <= inner.height();
    };
    while (size > 8 && !fits()) f.setPixelSize(--size);
    if (f != label->font()) label->setFont(f);
}

// ---------------------------------------------------------------- display

void PlayWindow::refresh() {
    const PlayScreen& sc = m_game->screen();
    if (m_labelNBQuest->text() != q(sc.labelNBQuest)) {
        m_labelNBQuest->setText(q(sc.labelNBQuest));
        fitText(m_labelNBQuest, kCounterFontPx, 0);
    }
    m_labelAuteur->setText(q(sc.labelAuteur));
    setWrapped(m_textQuestion, sc.textQuestion, kQuestionFontPx);
    for (std::size_t i = 0; i < 3; ++i) {
        setWrapped(m_textRep[i], sc.textRep[i], kAnswerFontPx);
        if (!(sc.textRepBack[i] == m_repBack[i])) {
            m_repBack[i] = sc.textRepBack[i];
            m_textRep[i]->setStyleSheet(QString("background: %1; color: #14142b; border: 2px solid #b89a3c;"
                                                " border-radius: 8px; padding: 2px 10px;")
                                            .arg(rgb(sc.textRepBack[i])));
        }
        if (m_textRep[i]->font().bold() != sc.textRepBold[i]) {
            setBold(m_textRep[i], sc.textRepBold[i]);
            fitWrapped(m_textRep[i], kAnswerFontPx);
        }
        setBold(m_labelNumRep[i], sc.labelNumRepBold[i]);
    }
    m_textRep[2]->setVisible(sc.thirdAnswerVisible);
    m_labelNumRep[2]->setVisible(sc.thirdAnswerVisible);
    setWrapped(m_textExplication, sc.textExplication, kExplicationFontPx);
    m_textExplication->setVisible(sc.textExplicationVisible);
    layoutPicture();
    m_imageQuestion->setVisible(sc.imageVisible);
    m_labelMSG->setText(q(sc.labelMSG));
    m_labelMSG->setVisible(sc.labelMSGVisible);
    setWrapped(m_labelTheme, sc.labelTheme, kThemeFontPx);
    m_labelTheme->setVisible(sc.labelThemeVisible && !sc.labelTheme.empty());
    m_shape1->setVisible(sc.shape1Visible);
    m_commandPari->setVisible(sc.commandPariVisible);

    for (std::size_t i = 0; i < 3; ++i) {
        const PlayerColumn& m = sc.columns[i];
        Column& c = m_columns[i];
        if (c.nom->text() != q(m.labelJoueurNom)) {
            c.nom->setText(q(m.labelJoueurNom));
            fitText(c.nom, kNameFontPx, kNameMargin);
        }
        c.rep->setText(q(m.labelJoueurREP));
        c.nomBarre->setText(q(m.textNomBarre));
        if (c.pourcentage->text() != q(m.labelPourcentage)) {
            c.pourcentage->setText(q(m.labelPourcentage));
            fitText(c.pourcentage, kPercentFontPx, kNameMargin);
        }
        for (QWidget* w :
             std::initializer_list<QWidget*>{c.shape, c.nom, c.rep, c.back, c.nomBarre, c.pourcentage})
            w->setVisible(m.visible);
        if (m.shapeBorderWidth != c.borderWidth) {
            c.borderWidth = m.shapeBorderWidth;
            c.shape->setStyleSheet(QString("QFrame { background: transparent; border: %1px solid %2;"
                                           " border-radius: 8px; }")
                                       .arg(std::max(1, px(m.shapeBorderWidth)))
                                       .arg(m.shapeBorderWidth > 2 ? "#ffe066" : kPlayerColours[i]));
        }
        if (c.pointsPari->text() != q(m.labelPointsPari)) {
            c.pointsPari->setText(q(m.labelPointsPari));
            fitText(c.pointsPari, kPointsFontPx, kNameMargin);
        }
        c.pointsPari->setVisible(m.pointsPariVisible);
        c.pointRep->setText(q(m.labelPointRep));
        c.pointRep->setVisible(m.pointRepVisible);
        c.mult->setVisible(m.multVisible);
        c.coef->setText(q(m.labelCoef));
        c.coef->setVisible(m.coefVisible);
        c.egale->setVisible(m.egaleVisible);
        c.resultat->setText(q(m.labelResultat));
        c.resultat->setVisible(m.resultatVisible);
        layoutBetRow(c, i);
    }
    layoutBars();
    emit refreshed();
}

void PlayWindow::paintNow() {
    refresh();
    repaint();
}

void PlayWindow::focusAfterAnswer(bool noTimeLimit) {
    if (noTimeLimit) {
        setFocus();
        m_textRep[0]->setFocus();
    } else {
        m_text1->setFocus();
    }
}

void PlayWindow::closeWindow() {
    QTimer::singleShot(0, this, [this] { close(); });
}

// ---------------------------------------------------------------- events

bool PlayWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isVisible() || QApplication::activeModalWidget()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w))) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const KeyPress press = keyPressOf(*key);  // scan code 0 where the platform gives none
    // A key that types nothing (arrows, Tab...) goes on to the controls
    // unless its place is a player's key (the keypad without Num Lock).
    if (press.typed == 0 && answerKey(m_game->inputs().keys, press).slot < 0 && !isSpaceBar(press))
        return false;
    // Every typed character goes to the game, never to a control: the space
    // bar must not press a button.
    m_game->keyPressed(press);
    return true;
}

void PlayWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_text1->setFocus();
    if (!m_welcomed) {
        m_welcomed = true;
        QTimer::singleShot(0, this, [this] { m_game->welcome(); });
    }
}

void PlayWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void PlayWindow::closeEvent(QCloseEvent* event) {
    // Closed from outside the game (window manager, Alt+F4): ask as the
    // "Quitter" button does.
    if (!m_game->closed() && !m_game->closeRequested()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_closedEmitted) {
        m_closedEmitted = true;
        QTimer::singleShot(0, this, [this] { emit closed(); });
    }
}

void PlayWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backgroundScaled.isNull()) {
        p.drawPixmap((width() - m_backgroundScaled.width()) / 2, (height() - m_backgroundScaled.height()) / 2,
                     m_backgroundScaled);
        return;
    }
    // Without the picture: a light gradient of the same colours.
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(228, 234, 255));
    g.setColorAt(1, QColor(243, 234, 255));
    p.fillRect(rect(), g);
}

}  // namespace vornel
