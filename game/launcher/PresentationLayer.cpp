#include "PresentationLayer.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <future>
#include <utility>

#include "BankFiles.h"
#include "PlatformQt.h"
#include "PresentationTexts.h"
#include "QtKeys.h"
#include "TipsDialog.h"
#include "TipsRotation.h"

namespace vornel {

namespace {

constexpr int kTwipsPerPx = 15;

// Pictures of the program folder besides the backgrounds and baby frames.
constexpr const char* kStarPicture = "etoile.gif";
constexpr const char* kSurprisePicture = "surprise.jpg";

// How long the program stays (hidden) after "&Quitter" so that the lock
// sound is heard.
constexpr int kQuitSoundMs = 700;

int px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPx))); }
QRect toPixels(const TwipRect& r) { return {px(r.left), px(r.top), px(r.width), px(r.height)}; }
TwipRect toTwips(const QRect& r) {
    return {r.x() * kTwipsPerPx, r.y() * kTwipsPerPx, r.width() * kTwipsPerPx, r.height() * kTwipsPerPx};
}
QString qs(const char* s) { return QString::fromUtf8(s); }

// A read-only text box without frame decorations or scroll bars.
QPlainTextEdit* textBox(QWidget* parent, const char* name) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setTextInteractionFlags(Qt::NoTextInteraction);
    t->setFocusPolicy(Qt::NoFocus);
    t->viewport()->setCursor(Qt::ArrowCursor);
    return t;
}

// A control of the window itself (not one inside a frame).
QWidget* windowControl(QWidget& form, const char* name) {
    return form.findChild<QWidget*>(qs(name), Qt::FindDirectChildrenOnly);
}

QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// A background picture scaled to cover a window of `size`, keeping its
// proportions (the parts beyond the window are cut off).
QImage cover(const QImage& picture, QSize size) {
    return picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

// The background picture read ahead by prepareBackground().
struct PreparedBackground {
    std::string file;  // as the layout names it
    QSize window;      // the window it is scaled for
    // The picture, and when the layout scales it, the picture covering `window`.
    std::future<std::pair<QImage, QImage>> images;
};
std::optional<PreparedBackground>& preparedBackground() {
    static std::optional<PreparedBackground> prepared;
    return prepared;
}

}  // namespace

const std::map<std::string, TwipRect>& PresentationLayer::ownDesign() {
    // On the 1024 x 768 window: the baby in the middle column under the
    // start and options buttons, the surprise popping up in its place;
    // credits, web site and quit in the right column under the best scores;
    // the scrolling message and the help line along the bottom; the bonus
    // hot spots in the top corners, the surprise's on the pink bubble of the
    // background, under the baby.
    static const std::map<std::string, TwipRect> design = {
        {"ImageGIF", {6915, 4440, 1800, 1800}},   {"ImageEtoile", {5820, 1140, 0, 0}},
        {"Image2", {6165, 4200, 3300, 3300}},     {"Label3", {6240, 7590, 3150, 420}},
        {"Text2", {9780, 5880, 5100, 900}},       {"Command1", {9780, 7020, 5100, 540}},
        {"CommandQuit", {9780, 7800, 5100, 600}}, {"CommandEdit", {9780, 5100, 5100, 540}},
        {"TextScroll", {4980, 8940, 5400, 480}},  {"Aide", {480, 9720, 14400, 960}},
        {"Label4", {7500, 7050, 255, 255}},       {"Image3", {60, 60, 135, 135}},
        {"Image4", {15165, 60, 135, 135}},
    };
    return design;
}

PresentationLayer::PresentationLayer(QWidget& form, PresentationState& state, Services& services,
                                     const GameSetup& setup, const GameOptions& options,
                                     std::optional<WindowTimers> timers, std::filesystem::path programFolder)
    : QObject(&form), m_form(form), m_services(services), m_folder(std::move(programFolder)) {
    build();
    const PresentationTimers t =
        timers ? PresentationTimers{timers->gif, timers->star, timers->scroll, m_tipsTimer}
               : PresentationTimers{m_ownGif, m_ownStar, m_ownScroll, m_tipsTimer};
    m_logic = std::make_unique<Presentation>(state, static_cast<PresentationView&>(*this), t, services, setup,
                                             options, ownDesign().at("ImageEtoile"), m_folder);
    // The design rectangles of every control the layout moves, the host's
    // included, taken before anything moves.
    for (const char* name : kScaledControls)
        if (auto* w = windowControl(m_form, name)) m_design[name] = toTwips(w->geometry());
    // Until the first tick the scrolling box shows the whole message.
    m_textScroll->setPlainText(qs(kScrollMessage));
    m_logic->restartScroll();
}

PresentationLayer::~PresentationLayer() {
    if (m_tips) delete m_tips.data();
}

void PresentationLayer::build() {
    QWidget* f = &m_form;
    const auto& d = ownDesign();

    m_background = label(f, "Background");
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_background->setGeometry(f->rect());
    m_background->lower();

    m_imageEtoile = label(f, "ImageEtoile");
    m_imageEtoile->setScaledContents(true);
    m_imageEtoile->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageEtoile->setPixmap(picture(kStarPicture));
    m_imageEtoile->setGeometry(toPixels(d.at("ImageEtoile")));
    // Just above the background: the star passes behind the controls.
    m_imageEtoile->stackUnder(m_background);
    m_background->stackUnder(m_imageEtoile);

    m_imageGIF = label(f, "ImageGIF");
    m_imageGIF->setGeometry(toPixels(d.at("ImageGIF")));
    m_imageGIF->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_image2 = label(f, "Image2");
    m_image2->setGeometry(toPixels(d.at("Image2")));
    {
        const QPixmap p = picture(kSurprisePicture);
        m_image2->setPixmap(p);
        if (!p.isNull()) m_image2->resize(p.size());
    }
    m_image2->hide();

    m_label3 = label(f, "Label3");
    m_label3->setText(qs(kSurpriseCaption));
    m_label3->setAlignment(Qt::AlignCenter);
    m_label3->setGeometry(toPixels(d.at("Label3")));
    {
        QFont font = m_label3->font();
        font.setBold(true);
        font.setPointSize(12);
        m_label3->setFont(font);
    }
    m_label3->setStyleSheet(
        "QLabel { color: #7a1f5c; background: rgba(255, 255, 255, 200); border-radius: 6px; }");
    m_label3->hide();

    m_text2 = textBox(f, "Text2");
    m_text2->setPlainText(qs(kCredits));
    m_text2->setGeometry(toPixels(d.at("Text2")));
    {
        QFont font = m_text2->font();
        font.setPointSize(9);
        font.setItalic(true);
        m_text2->setFont(font);
    }

    // The host may have made the editor button already; otherwise it is
    // made here, hidden until the options window allows it.
    m_commandEdit = qobject_cast<QPushButton*>(windowControl(m_form, "CommandEdit"));
    if (!m_commandEdit) {
        m_commandEdit = new QPushButton(qs(kEditorButtonCaption), f);
        m_commandEdit->setObjectName("CommandEdit");
        m_commandEdit->setGeometry(toPixels(d.at("CommandEdit")));
        m_commandEdit->hide();
    }
    connect(m_commandEdit, &QPushButton::clicked, this, [this] { m_logic->startEditor(); });

    m_command1 = new QPushButton(qs(kWebButtonPrefix) + qs(kWebAddress), f);
    m_command1->setObjectName("Command1");
    m_command1->setGeometry(toPixels(d.at("Command1")));
    connect(m_command1, &QPushButton::clicked, this, [this] { m_logic->openWebsite(); });

    m_commandQuit = new QPushButton(qs(kQuitButtonCaption), f);
    m_commandQuit->setObjectName("CommandQuit");
    m_commandQuit->setGeometry(toPixels(d.at("CommandQuit")));
    {
        QFont font = m_commandQuit->font();
        font.setBold(true);
        m_commandQuit->setFont(font);
    }
    connect(m_commandQuit, &QPushButton::clicked, this, [this] { m_logic->quitProgram(); });

    m_textScroll = textBox(f, "TextScroll");
    m_textScroll->setGeometry(toPixels(d.at("TextScroll")));
    m_textScroll->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    {
        QFont font("DejaVu Sans Mono");
        font.setPointSize(13);
        font.setBold(true);
        m_textScroll->setFont(font);
    }
    m_textScroll->setStyleSheet(
        "QPlainTextEdit { color: #1d3f8f; background: rgba(255, 255, 255, 215); border: 1px solid #8aa4d6; "
        "border-radius: 4px; }");

    m_aide = label(f, "Aide");
    m_aide->setGeometry(toPixels(d.at("Aide")));
    m_aide->setWordWrap(true);
    m_aide->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_aide->setMargin(6);
    {
        QFont font = m_aide->font();
        font.setPointSize(10);
        m_aide->setFont(font);
    }
    setHelpLine({});

    // Hot spots: invisible, but they see the mouse.
    m_label4 = label(f, "Label4");
    m_label4->setGeometry(toPixels(d.at("Label4")));
    m_image3 = label(f, "Image3");
    m_image3->setGeometry(toPixels(d.at("Image3")));
    m_image4 = label(f, "Image4");
    m_image4->setGeometry(toPixels(d.at("Image4")));
    for (QLabel* spot : {m_label4, m_image3, m_image4}) spot->raise();

    // Help line: the window itself and the controls of the table.
    m_form.setMouseTracking(true);
    m_form.installEventFilter(this);
    watch("Frame1", MenuControl::Frame1);
    watch("Frame2", MenuControl::Frame2);
    watch("Frame3", MenuControl::Frame3);
    watch("CommandRUN", MenuControl::CommandRUN);
    watch("CommandOptions", MenuControl::CommandOptions);
    watch("CommandQuit", MenuControl::CommandQuit);
    watch("Command1", MenuControl::Command1);
    watch("CheckPari", MenuControl::CheckPari);
    watch("Image3", MenuControl::Image3);
    watch("Image4", MenuControl::Image4);
    watch("Label4", MenuControl::Label4);

    m_tipsTimer.qtimer().setObjectName("TimerFormConseil");
}

void PresentationLayer::watch(const char* name, MenuControl control) {
    if (auto* w = windowControl(m_form, name)) {
        w->installEventFilter(this);
        m_watched[w] = control;
    }
}

bool PresentationLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_form) {
        if (event->type() == QEvent::Resize) {
            updateBackground();
        } else if (event->type() == QEvent::MouseMove) {
            // Only over the window itself, not over one of its controls
            // (their moves come here too when they do not track the mouse).
            const auto* me = static_cast<QMouseEvent*>(event);
            QWidget* under = m_form.childAt(me->position().toPoint());
            if (!under || under == m_background || under == m_imageEtoile) m_logic->mouseMove(MenuControl::Form);
        }
        return false;
    }
    const auto it = m_watched.find(watched);
    if (it == m_watched.end()) return false;
    const MenuControl control = it->second;
    if (event->type() == QEvent::Enter) {
        m_logic->mouseMove(control);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const bool inside = static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint());
        if (me->button() == Qt::LeftButton && inside) {
            if (control == MenuControl::Image3) m_logic->startMirage();
            if (control == MenuControl::Image4) m_logic->startDriftsky();
        }
    }
    return false;
}

void PresentationLayer::prepareBackground(int screenWidth, int screenHeight,
                                          const std::filesystem::path& programFolder) {
    const ScreenLayout layout = menuLayout(screenWidth, screenHeight, {});
    if (layout.background.empty()) return;
    const QSize window(screenWidth, screenHeight);
    preparedBackground() = PreparedBackground{
        layout.background, window,
        std::async(std::launch::async,
                   [file = findFileNoCase(programFolder / layout.background), window, scaled = layout.scaledToFill] {
                       QImage picture = pictureImage(file);
                       QImage covering = scaled && !picture.isNull() ? cover(picture, window) : QImage();
                       return std::pair{std::move(picture), std::move(covering)};
                   })};
}

QPixmap PresentationLayer::picture(const std::string& file) {
    const auto it = m_pictures.find(file);
    if (it != m_pictures.end()) return it->second;
    // A missing picture shows nothing.
    const QPixmap p = pictureFile(findFileNoCase(m_folder / file));
    m_pictures[file] = p;
    return p;
}

void PresentationLayer::adapteEcran(int screenWidth, int screenHeight) {
    m_scale = menuScale(screenWidth, screenHeight);
    const ScreenLayout layout = menuLayout(screenWidth, screenHeight, m_design);
    // The menu covers the screen it is laid out for (a maximised or full
    // screen window keeps the size its window manager gives it).
    if (screenWidth > 0 && screenHeight > 0 &&
        !(m_form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_form.resize(screenWidth, screenHeight);
    for (const auto& [name, rect] : layout.rects)
        if (auto* w = windowControl(m_form, name.c_str())) w->move(px(rect.left), px(rect.top));
    m_cover = QPixmap();
    if (auto& prepared = preparedBackground(); prepared && prepared->file == layout.background) {
        auto [picture, covering] = prepared->images.get();
        m_pictures[prepared->file] = QPixmap::fromImage(std::move(picture));
        if (!covering.isNull()) {
            m_cover = QPixmap::fromImage(std::move(covering));
            m_coverFor = prepared->window;
        }
        prepared.reset();
    }
    m_backgroundPicture = layout.background.empty() ? QPixmap() : picture(layout.background);
    m_backgroundScaled = layout.scaledToFill;
    if (m_scale.scaled) scaleWindow();
    updateBackground();
}

QRect PresentationLayer::onScreen(const QRect& r) const {
    if (!m_scale.scaled) return r;
    const double s = m_scale.factor;
    return QRect(m_scale.left + static_cast<int>(std::lround(r.x() * s)),
                 m_scale.top + static_cast<int>(std::lround(r.y() * s)),
                 static_cast<int>(std::lround(r.width() * s)), static_cast<int>(std::lround(r.height() * s)));
}

void PresentationLayer::scaleWindow() {
    const double s = m_scale.factor;
    // Parents before children: a child whose font size is its parent's
    // follows it; one with a size of its own is scaled itself. Each control
    // keeps its 1024 x 768 place and font, so that laying out again does
    // not scale twice.
    QList<QWidget*> widgets{&m_form};
    for (int i = 0; i < widgets.size(); ++i)
        for (QObject* o : widgets[i]->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) widgets.append(w);
    // Every design value is taken before any font changes (a child's font
    // follows its parent's at once).
    for (QWidget* w : widgets) {
        if (!w->property("designFont").isValid()) w->setProperty("designFont", w->font());
        if (!w->property("designRect").isValid()) w->setProperty("designRect", w->geometry());
    }
    for (QWidget* w : widgets) {
        if (w == m_background) continue;
        const QFont design = w->property("designFont").value<QFont>();
        if (w == &m_form || (design.resolveMask() & QFont::SizeResolved)) {
            QFont f = design;
            if (design.pointSizeF() > 0)
                f.setPointSizeF(design.pointSizeF() * s);
            else
                f.setPixelSize(static_cast<int>(std::lround(design.pixelSize() * s)));
            w->setFont(f);
        }
        if (w == &m_form) continue;
        const QRect r = w->property("designRect").toRect();
        if (w->parentWidget() == &m_form)
            w->setGeometry(onScreen(r));
        else
            w->setGeometry(QRect(
                QPoint(static_cast<int>(std::lround(r.x() * s)), static_cast<int>(std::lround(r.y() * s))),
                QSize(static_cast<int>(std::lround(r.width() * s)),
                      static_cast<int>(std::lround(r.height() * s)))));
    }
    for (QLabel* l : {m_imageGIF, m_image2}) l->setScaledContents(true);
    // The round and square boxes of the option buttons and check boxes grow too.
    const int box = static_cast<int>(std::lround(13 * s));
    for (const char* name : {"Frame1", "Frame2", "CheckPari"})
        if (auto* w = m_form.findChild<QWidget*>(name))
            w->setStyleSheet(w->styleSheet() +
                             QString(" QRadioButton::indicator, QCheckBox::indicator { width: %1px; "
                                     "height: %1px; }")
                                 .arg(box));
}

void PresentationLayer::updateBackground() {
    m_background->setGeometry(m_form.rect());
    if (m_backgroundPicture.isNull()) {
        m_background->clear();
        return;
    }
    if (!m_backgroundScaled) {
        // The screen's own picture, at its size from the top left.
        m_background->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_background->setPixmap(m_backgroundPicture);
        return;
    }
    // Another screen: the nearest picture scaled to cover the window.
    if (m_cover.isNull() || m_coverFor != m_form.size()) {
        m_cover = QPixmap::fromImage(cover(m_backgroundPicture.toImage(), m_form.size()));
        m_coverFor = m_form.size();
    }
    m_background->setAlignment(Qt::AlignCenter);
    m_background->setPixmap(m_cover);
}

void PresentationLayer::showGifFrame(const std::string& file) {
    const QPixmap p = picture(file);
    m_imageGIF->setPixmap(p);
    if (!p.isNull()) m_imageGIF->resize(m_scale.scaled ? p.size() * m_scale.factor : p.size());
}

void PresentationLayer::placeStar(const TwipRect& rect) {
    const QRect r = onScreen(toPixels(rect));
    m_imageEtoile->setGeometry(r);
    m_imageEtoile->setVisible(!r.isEmpty());
}

void PresentationLayer::showScrollText(const std::string& text) {
    m_textScroll->setPlainText(QString::fromStdString(text));
}

void PresentationLayer::setHelpLine(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (t == m_aide->text() && !m_aide->styleSheet().isEmpty()) return;
    m_aide->setText(t);
    // A light band behind the text keeps it readable over the picture; no
    // band when the line is empty.
    m_aide->setStyleSheet(text.empty()
                              ? QString("QLabel { background: transparent; }")
                              : QString("QLabel { color: #10233f; background: rgba(255, 255, 240, 225); "
                                        "border: 1px solid #c9b458; border-radius: 6px; }"));
}

void PresentationLayer::showSurprise() {
    m_image2->show();
    m_label3->show();
}

KeyboardLayout PresentationLayer::keyboardLayout() const { return currentKeyboardLayout(); }

void PresentationLayer::openTips(TipsRotation tips) {
    m_form.repaint();
    m_tips = new TipsDialog(std::move(tips), m_folder, &m_form);
    connect(m_tips, &TipsDialog::closed, this, [this] {
        // The menu takes input again; a window open over it (the options
        // window, its chooser) stays in front and active.
        m_form.show();
        QWidget* front = frontWindowOf(&m_form);
        front->raise();
        front->activateWindow();
        emit tipsClosed();
    });
    m_tips->show();
    m_tips->raise();
    m_tips->activateWindow();
}

void PresentationLayer::endProgram(bool soundPlaying) {
    // Every window goes at once; the program stays a moment, hidden, when
    // the lock sound has to be heard.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    if (soundPlaying)
        QTimer::singleShot(kQuitSoundMs, qApp, [] { QCoreApplication::exit(0); });
    else
        QCoreApplication::exit(0);
}

}  // namespace vornel
