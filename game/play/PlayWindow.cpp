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
#include "PercentText.h"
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
// The columns share Frame1 among the players (scoreColumns).

// Names and percentages are as large as their column allows, texts as
// large as their box allows up to these sizes: a question of one or two
// lines is 4 % of the window's height at every size.
constexpr int kNameFontPx = 30, kNameMargin = 10;
constexpr int kPercentFontPx = 40, kPointsFontPx = 28, kCounterFontPx = 26;
constexpr int kQuestionFontPx = 32, kAnswerFontPx = 28, kExplicationFontPx = 22, kThemeFontPx = 36;
constexpr int kEtatFontPx = 22, kMessageFontPx = 30;
// The explanation is always whole: its font steps down to this size at
// most, which reads from the back of a classroom (22 px on a 1080p screen).
constexpr int kExplicationMinFontPx = 16;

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
    m_scoreColumns = scoreColumns(setup.playerCount);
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
    setMinimumSize(kPlayMinWindowWidth, kPlayMinWindowHeight);
    resize(std::max(area.width(), kPlayMinWindowWidth), std::max(area.height(), kPlayMinWindowHeight));
    move(area.topLeft());

    m_game->setUp();
    setUpInputs();
    relayout();
}

void PlayWindow::setUpInputs() {
    const InputSettings inputs = readInputSettings();
    // Named as the keyboard in use names them (the start and keys messages).
    m_keys = withLayoutLabels(inputs.keys, currentKeyboardLayout());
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
        const int x = m_scoreColumns.x[std::size_t(i)];
        const int columnWidth = m_scoreColumns.width, barX = m_scoreColumns.barX,
                  barWidth = m_scoreColumns.barWidth;
        const QString n = QString::number(i);
        const char* colour = kPlayerColours[i];
        c.shape = new QFrame(m_frame1);
        c.shape->setObjectName("ShapeJoueur_" + n);
        place(c.shape, {x, 28, columnWidth, 590}, 0);
        c.nom = addLabel(m_frame1, "", {x + 4, 31, columnWidth - 8, 40}, kNameFontPx, true);
        c.nom->setObjectName("LabelJoueurNom_" + n);
        c.nom->setAlignment(Qt::AlignCenter);
        c.nom->setStyleSheet("color: white;");
        c.rep = addLabel(m_frame1, "", {x + 4, 70, columnWidth - 8, 42}, 36, true);
        c.rep->setObjectName("LabelJoueurREP_" + n);
        c.rep->setAlignment(Qt::AlignCenter);
        c.rep->setStyleSheet("color: #ffe066;");
        c.back = new QFrame(m_frame1);
        c.back->setObjectName("PictureBack_" + n);
        c.back->setStyleSheet("background: rgba(255,255,255,45); border: 1px solid rgba(255,255,255,110);");
        place(c.back, {x + barX, kBarOrigin + 64, barWidth, 350}, 0);
        c.barre = new QFrame(m_frame1);
        c.barre->setObjectName("PictureBarre_" + n);
        c.barre->setStyleSheet(QString("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1,"
                                       " stop:0.5 white, stop:1 %1); border: 1px solid %1;")
                                   .arg(colour));
        c.nomBarre = new VerticalLabel(m_frame1);
        c.nomBarre->setObjectName("TextNomBarre_" + n);
        place(c.nomBarre, {x + barX, kBarOrigin + 64, barWidth, 350}, 24);
        QFont bf = c.nomBarre->font();
        bf.setBold(true);
        c.nomBarre->setFont(bf);
        c.pointsPari = addLabel(m_frame1, "", {x + 4, 466, columnWidth - 8, 34}, kPointsFontPx, true);
        c.pointsPari->setObjectName("LabelPointsPari_" + n);
        c.pointsPari->setAlignment(Qt::AlignCenter);
        c.pointsPari->setStyleSheet("color: #a6f0a6;");
        c.pourcentage =
            addLabel(m_frame1, "", {x + m_scoreColumns.percentX, 500, m_scoreColumns.percentWidth, 48},
                     kPercentFontPx, true);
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
        // The row is drawn for a 116-pixel column; a wider one has it in its middle.
        const int rowLeft = x + (columnWidth - 116) / 2;
        for (const Cell& cell : row) {
            *cell.label = addLabel(m_frame1, "", {rowLeft + cell.dx, 550, cell.w, 34}, 19, true);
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
    m_textQuestion = addLabel(this, "TextQuestion", {}, kQuestionFontPx, true);
    m_textQuestion->setWordWrap(true);
    m_textQuestion->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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

    m_imageQuestion = addLabel(this, "ImageQuestion", {}, 0);
    m_imageQuestion->setAlignment(Qt::AlignCenter);
    m_imageQuestion->hide();

    m_textExplication = addLabel(this, "TextExplication", {620, 554, 394, 136}, kExplicationFontPx);
    m_textExplication->setWordWrap(true);
    m_textExplication->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textExplication->setStyleSheet(
        "background: rgba(232,244,255,240); color: #10243e; border: 2px solid #6fa8dc; border-radius: 8px;"
        " padding: 6px 8px;");
    m_textExplication->hide();

    m_labelTheme = addLabel(this, "LabelTheme", {}, kThemeFontPx, true);
    m_labelTheme->setWordWrap(true);
    m_labelTheme->setAlignment(Qt::AlignCenter);
    m_labelTheme->setStyleSheet(
        "background: rgba(25,20,70,235); color: #ffe066; border: 3px solid #ffe066; border-radius: 12px;"
        " padding: 8px;");
    m_labelTheme->hide();

    m_labelEtat = addLabel(this, "LabelEtat", {}, kEtatFontPx, true);
    m_labelEtat->setAlignment(Qt::AlignCenter);
    m_labelEtat->hide();

    m_labelMSG = addLabel(this, "LabelMSG", {}, kMessageFontPx, true);
    m_labelMSG->setAlignment(Qt::AlignCenter);
    m_labelMSG->setStyleSheet("color: #6a1b9a;");

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName("Text1");
    m_text1->setFrame(false);
    m_text1->setStyleSheet("background: transparent; border: none; color: transparent;");
    m_text1->setGeometry(0, 0, 1, 1);

    // The question area is laid out by layoutQuestionArea, the buttons
    // keep to the right edge.
    const QWidget* area[] = {m_textQuestion, m_imageQuestion, m_textExplication, m_labelTheme, m_labelEtat,
                             m_labelMSG, m_labelNumRep[0], m_labelNumRep[1], m_labelNumRep[2],
                             m_textRep[0], m_textRep[1], m_textRep[2]};
    m_placed.erase(std::remove_if(m_placed.begin(), m_placed.end(),
                                  [&](const Placed& p) {
                                      return std::find(std::begin(area), std::end(area), p.widget) !=
                                             std::end(area);
                                  }),
                   m_placed.end());
    for (Placed& p : m_placed)
        if (p.widget == m_commandPari || p.widget == m_command3 || p.widget == m_commandQuit) p.right = true;
    buildOverlays();
}

// ---------------------------------------------------------------- layout

int PlayWindow::px(double v) const { return static_cast<int>(std::lround(v * m_scale)); }

void PlayWindow::relayout() {
    m_layout = playLayout(width(), height());
    m_scale = m_layout.scale;
    const int ox = m_layout.offsetX, oy = m_layout.offsetY;
    // A window wider than 4:3 widens the play area: what sits on the right
    // of the design moves with the right edge.
    const int shift = m_layout.designWidth - kDesignWidth;
    for (const Placed& p : m_placed) {
        const bool top = p.widget->parentWidget() == this;
        const QRect r = p.rect.translated(p.right ? shift : 0, 0);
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
        fitText(c.pourcentage, kPercentFontPx, kPercentMargin);
        fitText(c.pointsPari, kPointsFontPx, kNameMargin);
    }
    fitText(m_labelNBQuest, kCounterFontPx, 0);
    m_pictureShown = QSize();
    layoutQuestionArea();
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
        m_columns[i].barre->setGeometry(px(m_scoreColumns.x[i] + m_scoreColumns.barX), top,
                                        px(m_scoreColumns.barWidth), std::max(0, bottom - top));
        m_columns[i].barre->setVisible(m.visible && bottom > top);
    }
    // The time bar spans the answer area and shrinks from the right.
    const QRect bar = toWindow(m_layout.timeBar);
    const double left = std::clamp(sc.shape1Width / kTimeBarWidth, 0.0, 1.0);
    m_shape1->setGeometry(bar.x(), bar.y(), static_cast<int>(std::lround(bar.width() * left)), bar.height());
}

QRect PlayWindow::toWindow(const Box& b) const {
    return QRect(m_layout.offsetX + px(b.x), m_layout.offsetY + px(b.y), px(b.w), px(b.h));
}

void PlayWindow::loadPicture() {
    const PlayScreen& sc = m_game->screen();
    if (m_pictureTried && sc.imageFile == m_pictureFile) return;
    m_pictureFile = sc.imageFile;
    m_pictureTried = true;
    m_picture = QPixmap();
    m_pictureShown = QSize();
    // A missing or unreadable picture shows nothing.
    if (!m_pictureFile.empty()) m_picture = pictureFile(m_pictureFile);
    if (m_picture.isNull()) m_imageQuestion->clear();
}

void PlayWindow::layoutQuestionArea() {
    const PlayScreen& sc = m_game->screen();
    loadPicture();
    PictureRequest request;
    const bool picture = sc.imageVisible && !m_picture.isNull();
    if (picture) request = {m_picture.width(), m_picture.height(), sc.imageSizeCode};
    m_layout = playLayout(width(), height(), picture ? &request : nullptr);
    const PlayLayout& l = m_layout;
    auto put = [this](QWidget* w, const Box& b, int fontPx) {
        w->setGeometry(toWindow(b));
        if (fontPx > 0) {
            QFont f = w->font();
            f.setPixelSize(std::max(8, px(fontPx)));
            w->setFont(f);
        }
    };
    put(m_textQuestion, l.question, kQuestionFontPx);
    {
        // The text keeps its margin inside the frame at every size.
        const QRect box = toWindow(l.question), text = toWindow(l.questionText);
        const int border = 3;
        m_textQuestion->setStyleSheet(
            QString("background: rgba(255,255,255,240); color: #14142b; border: %1px solid #e0b030;"
                    " border-radius: 10px; padding: %2px %3px %4px %5px;")
                .arg(border)
                .arg(std::max(0, text.top() - box.top() - border))
                .arg(std::max(0, box.right() - text.right() - border))
                .arg(std::max(0, box.bottom() - text.bottom() - border))
                .arg(std::max(0, text.left() - box.left() - border)));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        put(m_labelNumRep[i], l.numbers[i], 30);
        put(m_textRep[i], l.answers[i], kAnswerFontPx);
    }
    put(m_labelEtat, l.state, kEtatFontPx);
    put(m_textExplication, l.explanation, kExplicationFontPx);
    put(m_labelTheme, l.announcement, kThemeFontPx);
    put(m_labelMSG, l.message, kMessageFontPx);
    fitWrapped(m_textQuestion, kQuestionFontPx);
    for (QLabel* rep : m_textRep) fitWrapped(rep, kAnswerFontPx);
    for (QLabel* num : m_labelNumRep)  // round at every size
        num->setStyleSheet(QString("background: #ffd24d; color: #1b1b2f; border: 2px solid white;"
                                   " border-radius: %1px;")
                               .arg(num->width() / 2));
    fitWrapped(m_textExplication, kExplicationFontPx, kExplicationMinFontPx);
    fitText(m_labelEtat, kEtatFontPx, 0);
    // No picture: the (hidden) box waits in the gap left of the play area.
    if (!picture) m_imageQuestion->setGeometry(toWindow(Box{l.playArea.x - 6, l.playArea.y + 200, 1, 1}));
    if (picture) {
        const QRect r = toWindow(l.picture);
        m_imageQuestion->setGeometry(r);
        if (r.size() != m_pictureShown) {
            m_pictureShown = r.size();
            m_imageQuestion->setPixmap(
                m_picture.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    if (m_frameClassement) {
        m_frameClassement->setGeometry(rect());
        m_frameAide->setGeometry(rect());
    }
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
        // Hidden cells take no room: the row stays centred on what is shown.
        widths[k] = cells[k]->isHidden() ? 0 : QFontMetrics(cells[k]->font()).horizontalAdvance(text) + 2;
        if (!cells[k]->isHidden()) total += widths[k] + gap;
    }
    const int columnLeft = px(m_scoreColumns.x[std::size_t(column)]), columnWidth = px(m_scoreColumns.width);
    int x = columnLeft + std::max(0, (columnWidth - total) / 2);
    for (int k = 0; k < 5; ++k) {
        if (cells[k]->isHidden()) continue;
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

void PlayWindow::setWrapped(QLabel* label, const std::string& text, int fontPx, int minFontPx) {
    const QString t = q(text);
    if (label->text() == t) return;
    label->setText(t);
    fitWrapped(label, fontPx, minFontPx);
}

// Shrinks a word-wrapped label's font until its text fits its box; short
// texts keep the designed size.
void PlayWindow::fitWrapped(QLabel* label, int fontPx, int minFontPx) {
    // A box not shown yet (the explanation before the answer) has its frame
    // and padding only once polished.
    label->ensurePolished();
    QFont f = label->font();
    int size = std::max(8, px(fontPx));
    const int smallest = std::max(8, std::min(size, px(minFontPx)));
    f.setPixelSize(size);
    label->setFont(f);
    // The label's own measure, as it lays the lines out (a little taller
    // than the font's bounding rectangle).
    auto fits = [&] { return label->heightForWidth(label->width()) <= label->height(); };
    while (size > smallest && !fits()) {
        f.setPixelSize(--size);
        label->setFont(f);
    }
}

// ---------------------------------------------------------------- screens over the game

namespace {
QString html(const std::string& s) { return q(s).toHtmlEscaped(); }
QString lines(const std::string& s) { return q(s).replace('\r', '\n').trimmed(); }
const char* const kScreenStyle =
    "QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(24,30,72),"
    " stop:1 rgb(58,24,96)); }";
const char* const kScreenButtonStyle =
    "QPushButton { background: #ffe066; color: #1b1b2f; border: 3px solid white; border-radius: 12px;"
    " font-weight: bold; }"
    "QPushButton:hover { background: #fff2a8; }";
}  // namespace

void PlayWindow::buildOverlays() {
    m_frameClassement = new QFrame(this);
    m_frameClassement->setObjectName("FrameClassement");
    m_frameClassement->setStyleSheet(QString(kScreenStyle).arg("FrameClassement"));
    m_labelClassementTitre = new QLabel(q(kGameOver), m_frameClassement);
    m_labelClassementTitre->setObjectName("LabelClassementTitre");
    m_labelClassementTitre->setAlignment(Qt::AlignCenter);
    m_labelClassementTitre->setStyleSheet("color: #ffe066; font-weight: bold;");
    for (std::size_t k = 0; k < 3; ++k) {
        m_podium[k] = new QLabel(m_frameClassement);
        m_podium[k]->setObjectName(QString("LabelPodium_%1").arg(k));
        m_podium[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_podium[k]->setWordWrap(true);
    }
    m_labelClassement = new QLabel(m_frameClassement);
    m_labelClassement->setObjectName("LabelClassement");
    m_labelClassement->setTextFormat(Qt::RichText);
    m_labelClassement->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_labelClassement->setStyleSheet("color: white;");
    m_commandRejouer = new QPushButton(q(kReplayCaption), m_frameClassement);
    m_commandRejouer->setObjectName("CommandRejouer");
    m_commandMenu = new QPushButton(q(kMenuCaption), m_frameClassement);
    m_commandMenu->setObjectName("CommandMenu");
    for (QPushButton* b : {m_commandRejouer, m_commandMenu}) b->setStyleSheet(kScreenButtonStyle);
    connect(m_commandRejouer, &QPushButton::clicked, this, [this] { m_game->replay(); });
    connect(m_commandMenu, &QPushButton::clicked, this, [this] { m_game->backToMenu(); });
    m_frameClassement->hide();

    m_frameAide = new QFrame(this);
    m_frameAide->setObjectName("FrameAide");
    m_frameAide->setStyleSheet(QString(kScreenStyle).arg("FrameAide"));
    m_labelAideTitre = new QLabel(m_frameAide);
    m_labelAideTitre->setObjectName("LabelAideTitre");
    m_labelAideTitre->setAlignment(Qt::AlignCenter);
    m_labelAideTitre->setStyleSheet("color: #ffe066; font-weight: bold;");
    m_labelAide = new QLabel(m_frameAide);
    m_labelAide->setObjectName("LabelAide");
    m_labelAide->setWordWrap(true);
    m_labelAide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelAide->setStyleSheet("color: white;");
    m_commandFermer = new QPushButton(q(kCloseHelpCaption), m_frameAide);
    m_commandFermer->setObjectName("CommandFermer");
    m_commandFermer->setStyleSheet(kScreenButtonStyle);
    connect(m_commandFermer, &QPushButton::clicked, this, [this] { m_game->closeHelp(); });
    m_frameAide->hide();
}

void PlayWindow::showRanking() {
    // The whole window: a podium of the three best, the whole ranking under
    // it (percentages, and the points in the betting mode), then the buttons.
    m_rankingShown = true;
    const RankingScreen& r = m_game->screen().ranking;
    m_frameClassement->setGeometry(rect());
    m_frameClassement->raise();
    const int w = width(), h = height();
    const double s = std::min(w / double(kDesignWidth), h / double(kDesignHeight));
    auto font = [s](QWidget* widget, int designPx) {
        QFont f = widget->font();
        f.setPixelSize(std::max(10, static_cast<int>(designPx * s)));
        widget->setFont(f);
    };
    m_labelClassementTitre->setGeometry(0, static_cast<int>(20 * s), w, static_cast<int>(60 * s));
    font(m_labelClassementTitre, 44);
    // Podium: second on the left, first in the middle, third on the right.
    static constexpr int kOrder[3] = {1, 0, 2};
    static constexpr int kStep[3] = {200, 150, 110};  // heights of the steps, design pixels
    static const char* const kStepColour[3] = {"#f5c518", "#c0c7d0", "#cd8a4a"};
    const int stepWidth = static_cast<int>(220 * s), bottom = static_cast<int>(400 * s);
    for (int slot = 0; slot < 3; ++slot) {
        const int k = kOrder[slot];
        QLabel* step = m_podium[static_cast<std::size_t>(k)];
        const bool filled = static_cast<std::size_t>(k) < r.byPercentage.size();
        step->setVisible(filled);
        if (!filled) continue;
        const RankingRow& row = r.byPercentage[static_cast<std::size_t>(k)];
        const int stepHeight = static_cast<int>((kStep[row.place - 1 < 3 ? row.place - 1 : 2] + 80) * s);
        const int x = w / 2 + (slot - 1) * (stepWidth + static_cast<int>(16 * s)) - stepWidth / 2;
        step->setGeometry(x, bottom - stepHeight, stepWidth, stepHeight);
        step->setStyleSheet(QString("background: %1; color: #1b1b2f; border: 3px solid white; border-radius: 12px;")
                                .arg(kStepColour[row.place - 1 < 3 ? row.place - 1 : 2]));
        font(step, 30);
        step->setText(QString("<div style='font-size:%1px'><b>%2</b></div><div>%3</div><div><b>%4</b></div>")
                          .arg(static_cast<int>(52 * s))
                          .arg(row.place)
                          .arg(html(row.name))
                          .arg(html(percentText(row.percentage))));
    }
    // The whole ranking.
    // Side by side: right answers, and the betting points in that mode.
    QString table = "<table align='center' cellspacing='0' cellpadding='0'><tr><td valign='top'>"
                    "<table cellspacing='0' cellpadding='5'>";
    auto header = [&](const char* title) {
        table += QString("<tr><td colspan='3' align='center' style='color:#ffe066'><b>%1</b></td></tr>").arg(html(title));
    };
    header(kRankingByPercentage);
    for (const RankingRow& row : r.byPercentage)
        table += QString("<tr><td align='right'>%1</td><td>%2</td><td align='right'><b>%3</b></td></tr>")
                     .arg(row.place)
                     .arg(html(row.name))
                     .arg(html(percentText(row.percentage)));
    table += "</table></td>";
    if (r.betMode) {
        table += "<td width='60'></td><td valign='top'><table cellspacing='0' cellpadding='5'>";
        header(kRankingByPoints);
        for (const RankingRow& row : r.byPoints)
            table += QString("<tr><td align='right'>%1</td><td>%2</td><td align='right' style='color:%4'><b>%3</b></td></tr>")
                         .arg(row.place)
                         .arg(html(row.name))
                         .arg(html(signedPoints(row.betPoints)))
                         .arg(row.betPoints < 0 ? "#ff8a80" : "#a6f0a6");
        table += "</table></td>";
    }
    table += "</tr></table>";
    m_labelClassement->setText(table);
    font(m_labelClassement, 22);
    const int buttonsTop = h - static_cast<int>(90 * s);
    m_labelClassement->setGeometry(0, bottom + static_cast<int>(16 * s), w, buttonsTop - bottom - static_cast<int>(24 * s));
    const int bw = static_cast<int>(220 * s), bh = static_cast<int>(64 * s);
    m_commandRejouer->setGeometry(w / 2 - bw - static_cast<int>(20 * s), buttonsTop, bw, bh);
    m_commandMenu->setGeometry(w / 2 + static_cast<int>(20 * s), buttonsTop, bw, bh);
    font(m_commandRejouer, 30);
    font(m_commandMenu, 30);
    m_commandRejouer->setFocus();
}

void PlayWindow::showHelp() {
    const PlayScreen& sc = m_game->screen();
    m_frameAide->setGeometry(rect());
    m_frameAide->raise();
    const int w = width(), h = height();
    const double s = std::min(w / double(kDesignWidth), h / double(kDesignHeight));
    const int margin = static_cast<int>(60 * s);
    m_labelAideTitre->setText(q(sc.helpTitle));
    m_labelAideTitre->setGeometry(0, static_cast<int>(20 * s), w, static_cast<int>(60 * s));
    QFont tf = m_labelAideTitre->font();
    tf.setPixelSize(std::max(10, static_cast<int>(40 * s)));
    m_labelAideTitre->setFont(tf);
    const int buttonsTop = h - static_cast<int>(90 * s);
    m_labelAide->setGeometry(margin, static_cast<int>(100 * s), w - 2 * margin, buttonsTop - static_cast<int>(120 * s));
    const QString text = lines(sc.helpText);
    if (m_labelAide->text() != text) {
        m_labelAide->setText(text);
        m_labelAide->setFont(QFont());
    }
    // Large type, as large as the screen lets the whole text be.
    fitWrapped(m_labelAide, 30);
    const int bw = static_cast<int>(220 * s), bh = static_cast<int>(64 * s);
    m_commandFermer->setGeometry(w / 2 - bw / 2, buttonsTop, bw, bh);
    QFont bf = m_commandFermer->font();
    bf.setPixelSize(std::max(10, static_cast<int>(30 * s)));
    m_commandFermer->setFont(bf);
}

QString PlayWindow::announcementText() const {
    // The bet window: the theme, how to bet and every player's stake, large.
    const PlayScreen& sc = m_game->screen();
    if (sc.labelTheme.empty()) return QString();
    QString stakes;
    for (const PlayerColumn& c : sc.columns) {
        if (!c.visible) continue;
        if (!stakes.isEmpty()) stakes += "&nbsp;&nbsp;&nbsp;&nbsp;";
        stakes += QString("%1&nbsp;<span style='font-size:%3px; color:white'>×%2</span>")
                      .arg(html(c.labelJoueurNom))
                      .arg(html(c.labelCoef))
                      .arg(px(56));
    }
    return QString("<div>%1</div><div style='font-size:%4px; color:white'>%2</div><div>%3</div>")
        .arg(html(sc.labelTheme))
        .arg(html(kBetInstruction))
        .arg(stakes)
        .arg(px(30));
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
        bool restyled = false;
        if (!(sc.textRepBack[i] == m_repBack[i])) {
            m_repBack[i] = sc.textRepBack[i];
            restyled = true;
            m_textRep[i]->setStyleSheet(QString("background: %1; color: #14142b; border: 2px solid #b89a3c;"
                                                " border-radius: 8px; padding: 2px 10px;")
                                            .arg(rgb(sc.textRepBack[i])));
        }
        // A new style or weight is fitted again: the right answer turns bold.
        if (restyled || m_textRep[i]->font().bold() != sc.textRepBold[i]) {
            setBold(m_textRep[i], sc.textRepBold[i]);
            fitWrapped(m_textRep[i], kAnswerFontPx);
        }
        setBold(m_labelNumRep[i], sc.labelNumRepBold[i]);
    }
    m_textRep[2]->setVisible(sc.thirdAnswerVisible);
    m_labelNumRep[2]->setVisible(sc.thirdAnswerVisible);
    // Line breaks typed in the editor are CR LF in the record.
    std::string explication = sc.textExplication;
    for (std::size_t at; (at = explication.find("\r\n")) != std::string::npos;) explication.erase(at, 1);
    std::replace(explication.begin(), explication.end(), '\r', '\n');
    setWrapped(m_textExplication, explication, kExplicationFontPx, kExplicationMinFontPx);
    m_textExplication->setVisible(sc.textExplicationVisible);
    // A picture shown, gone or changed lays the question area out again.
    loadPicture();
    const bool picture = sc.imageVisible && !m_picture.isNull();
    const QString key = picture ? q(sc.imageFile) + "#" + QString::number(sc.imageSizeCode) : QString();
    if (key != m_layoutKey) {
        m_layoutKey = key;
        layoutQuestionArea();
    }
    m_imageQuestion->setVisible(picture);
    m_labelMSG->setText(q(sc.labelMSG));
    m_labelMSG->setVisible(sc.labelMSGVisible);
    if (m_labelEtat->text() != q(sc.labelEtat)) {
        m_labelEtat->setText(q(sc.labelEtat));
        fitText(m_labelEtat, kEtatFontPx, 0);
        const bool timeUp = sc.labelEtat.rfind(kTimeUp, 0) == 0;
        m_labelEtat->setStyleSheet(timeUp ? "color: white; background: rgba(183,28,28,225); border-radius: 8px;"
                                          : "color: #1a237e; background: rgba(255,255,255,200); border-radius: 8px;");
    }
    m_labelEtat->setVisible(!sc.labelEtat.empty());
    const QString announcement = announcementText();
    if (m_labelTheme->text() != announcement) m_labelTheme->setText(announcement);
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
            fitText(c.pourcentage, kPercentFontPx, kPercentMargin);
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
            // A loss is never shown in the colour of a gain.
            c.pointsPari->setStyleSheet(m.pointsNegative ? "color: #ff8a80;" : "color: #a6f0a6;");
        }
        c.pointsPari->setVisible(m.pointsPariVisible);
        c.pointRep->setText(q(m.labelPointRep));
        c.pointRep->setVisible(m.pointRepVisible);
        c.mult->setVisible(m.multVisible);
        c.coef->setText(q(m.labelCoef));
        c.coef->setVisible(m.coefVisible);
        c.egale->setVisible(m.egaleVisible);
        if (c.resultat->text() != q(m.labelResultat)) {
            c.resultat->setText(q(m.labelResultat));
            const bool loss = m.labelResultat.rfind("\u2212", 0) == 0;
            c.resultat->setStyleSheet(loss ? "color: #ff8a80;" : "color: #a6f0a6;");
        }
        c.resultat->setVisible(m.resultatVisible);
        layoutBetRow(c, i);
    }
    layoutBars();
    if (sc.rankingVisible && !m_rankingShown) showRanking();
    m_frameClassement->setVisible(sc.rankingVisible);
    if (sc.helpVisible) showHelp();
    m_frameAide->setVisible(sc.helpVisible);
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
