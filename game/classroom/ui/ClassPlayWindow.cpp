/*
 * Projector screen during a class game. A 50 ms timer calls `onTick`, which advances the session's
 * ClassCycle, plays timed cues and moves the time bar. A second timer reveals question text during
 * the Typing step. The space key, the answer signal from the server and both timers all route the
 * cycle's deliveries through `send`, which hands them to the server and then redraws the window
 * from the cycle, the game and `m_pace`.
 */
#include "ClassPlayWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "BankFiles.h"
#include "ClassStyle.h"
#include "PlatformQt.h"
#include "PlayTexts.h"

namespace vornel::classroom {

namespace {

// Indexed by answer, 0 to 2, both here and in the chart; the third colour is light, so `refresh`
// gives that answer dark text.
const char* const kShapes[3] = {"▲", "●", "■"};
const QColor kColours[3] = {QColor(192, 57, 43), QColor(31, 95, 191), QColor(240, 165, 0)};

QLabel* plainLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Plain text, so question texts and pupils' names are never read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

// How many pupils chose 1, 2 and 3: three bars in the answers' colours.
class AnswerChart : public QWidget {
public:
    explicit AnswerChart(QWidget* parent) : QWidget(parent) { setObjectName("Histogramme"); }
    void set(std::array<int, 3> counts, int correct) {
        m_counts = counts;
        m_correct = correct;
        update();
    }

protected:
    // Each bar takes the middle three fifths of a third of the width; its count is drawn above it
    // and its shape and number below.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A floor of 1 avoids dividing by zero when nobody answered; counts {4, 2, 0} give bars of
        // full, half and zero height.
        const int most = std::max({1, m_counts[0], m_counts[1], m_counts[2]});
        const int slot = width() / 3;
        const int text = fontMetrics().height();
        const int top = text + 4, bottom = height() - text - 6;
        for (int i = 0; i < 3; ++i) {
            const int h = (bottom - top) * m_counts[static_cast<std::size_t>(i)] / most;
            const QRect bar(i * slot + slot / 5, bottom - h, slot * 3 / 5, h);
            p.fillRect(bar, kColours[i]);
            // `m_correct` counts from 1, so 0 outlines no bar.
            if (i + 1 == m_correct) {
                p.setPen(QPen(QColor(255, 210, 77), 4));
                p.drawRect(bar.adjusted(-2, -2, 2, 2));
            }
            p.setPen(Qt::white);
            p.drawText(QRect(i * slot, bottom - h - text - 2, slot, text), Qt::AlignCenter,
                       QString::number(m_counts[static_cast<std::size_t>(i)]));
            p.drawText(QRect(i * slot, bottom + 4, slot, text), Qt::AlignCenter,
                       QString::fromUtf8(kShapes[i]) + " " + QString::number(i + 1));
        }
    }

private:
    std::array<int, 3> m_counts{};
    int m_correct = 0;
};

ClassPlayWindow::ClassPlayWindow(ClassSession& session, Services& services, QWidget* parent)
    : QWidget(parent), m_session(session), m_services(services) {
    setObjectName("ClassPlay");
    setWindowTitle(QString::fromUtf8("Vornel — Toute la classe"));
    setStyleSheet(kClassWindowStyle);
    setFocusPolicy(Qt::StrongFocus);

    m_labelNBQuest = plainLabel("LabelNBQuest", this);
    m_labelReponses = plainLabel("LabelReponses", this);
    m_labelReponses->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelTheme = plainLabel("LabelTheme", this);
    m_labelTheme->setAlignment(Qt::AlignCenter);
    m_textQuestion = plainLabel("TextQuestion", this);
    m_textQuestion->setWordWrap(true);
    m_textQuestion->setAlignment(Qt::AlignCenter);
    m_barre = new QProgressBar(this);
    m_barre->setObjectName("BarreTemps");
    m_barre->setTextVisible(false);
    m_barre->setRange(0, 1000);
    auto* whole = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_labelNBQuest, 1);
    top->addWidget(m_labelReponses);
    whole->addLayout(top);
    whole->addWidget(m_barre);
    whole->addWidget(m_labelTheme);
    // The question and its answers, the question's picture on their right.
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_textQuestion, 2);
    for (int i = 0; i < 3; ++i) {
        m_textRep[i] = plainLabel(("TextRep_" + std::to_string(i)).c_str(), this);
        m_textRep[i]->setWordWrap(true);
        texts->addWidget(m_textRep[i], 1);
    }
    m_imageQuestion = plainLabel("ImageQuestion", this);
    m_imageQuestion->setAlignment(Qt::AlignCenter);
    m_imageQuestion->hide();
    auto* question = new QHBoxLayout;
    question->addLayout(texts, 1);
    question->addWidget(m_imageQuestion);
    whole->addLayout(question, 5);
    m_textExplication = plainLabel("TextExplication", this);
    m_textExplication->setWordWrap(true);
    whole->addWidget(m_textExplication, 1);
    auto* bottom = new QHBoxLayout;
    m_chart = new AnswerChart(this);
    m_meilleurs = plainLabel("ListeMeilleurs", this);
    m_meilleurs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bottom->addWidget(m_chart, 1);
    bottom->addWidget(m_meilleurs, 1);
    whole->addLayout(bottom, 3);
    auto* last = new QHBoxLayout;
    m_labelMSG = plainLabel("LabelMSG", this);
    m_quit = new QPushButton(QString::fromUtf8("&Quitter"), this);
    m_quit->setObjectName("CommandQuit");
    m_quit->setFocusPolicy(Qt::NoFocus);
    last->addWidget(m_labelMSG, 1);
    last->addWidget(m_quit);
    whole->addLayout(last);

    // The 50 ms tick drives the cycle's clock and the time bar; the display timer's interval
    // depends on the session's speed factor.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &ClassPlayWindow::onTick);
    m_displayTimer.setTimerType(Qt::PreciseTimer);
    m_displayTimer.setInterval(displayInterval(m_session.speedFactor));
    connect(&m_displayTimer, &QTimer::timeout, this, &ClassPlayWindow::onDisplayTick);
    m_session.cycle->setTypedOut(true);
    connect(m_session.server.get(), &ClassServer::answerTaken, this, &ClassPlayWindow::onAnswerTaken);
    connect(m_session.server.get(), &ClassServer::playersChanged, this, &ClassPlayWindow::refresh);
    connect(m_quit, &QPushButton::clicked, this, &ClassPlayWindow::onQuitClicked);
    // The tick runs from construction until the game finishes or is abandoned.
    m_timer.start();
    refresh();
}

void ClassPlayWindow::send(const std::vector<Delivery>& deliveries) {
    m_session.server->deliver(deliveries);
    // Redraws after every delivery, so the projector always matches what the phones were just
    // sent.
    refresh();
}

void ClassPlayWindow::effect(const std::string& file) {
    // Effects are muted by `soundOff`; the file is looked up with `findFileNoCase` before playing.
    if (!m_session.soundOff) m_services.sound.play(findFileNoCase(file).string(), false);
}

void ClassPlayWindow::onSpacePressed() {
    // A change in number after `space` means a new question began; `startQuestion` runs before
    // `send` so that `refresh` reads the new question through `m_pace`.
    const int before = m_session.cycle->number();
    const auto out = m_session.cycle->space(m_session.server->now());
    if (m_session.cycle->number() != before) startQuestion();
    send(out);
    // Starts the typing timer when space led into the Typing step.
    if (m_session.cycle->step() == ClassCycle::Step::Typing) m_displayTimer.start();
    if (m_session.cycle->step() == ClassCycle::Step::Finished) {
        // Stops the tick before the finish signal, so the cycle is not advanced after the end.
        m_timer.stop();
        emit gameFinished();
    }
}

void ClassPlayWindow::startQuestion() {
    const QuestionRecord& q = m_session.cycle->question();
    // Resets the typing pace for the new question.
    m_pace.start(q);
    m_pictureSize = pictureSize(q.typeMedia());
    // Cleared first, so the previous question's picture never stays on screen.
    m_picture = QPixmap();
    // A missing or unreadable picture shows nothing.
    if (m_pictureSize >= 0)
        m_picture = pictureFile(mediaFilePath(m_session.mediaFolder, q.fileMedia()));
    // A picture at its own size is announced by the system beep.
    if (m_pictureSize == 0) m_services.beeper.beep();
    showPicture();
    effect("Livre.wav");
}

void ClassPlayWindow::showPicture() {
    if (m_pictureSize < 0 || m_picture.isNull()) {
        m_imageQuestion->clear();
        m_imageQuestion->hide();
        return;
    }
    // The play window's rule: at most half the width and the height of the
    // question and its answers, never more than the size code allows.
    const ShownSize shown = shownPictureSize(m_pictureSize, m_picture.width(), m_picture.height(),
                                             (width() - 40) / 2, height() * 45 / 100);
    // A fitted size of zero in either dimension hides the label instead of showing an empty
    // pixmap.
    if (shown.width <= 0 || shown.height <= 0) {
        m_imageQuestion->hide();
        return;
    }
    const QSize size(shown.width, shown.height);
    m_imageQuestion->setFixedSize(size);
    m_imageQuestion->setPixmap(m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_imageQuestion->show();
}

void ClassPlayWindow::onDisplayTick() {
    // Stops itself once the cycle has left Typing, whichever path moved it.
    if (m_session.cycle->step() != ClassCycle::Step::Typing) {
        m_displayTimer.stop();
        return;
    }
    const TypingTick tick = m_pace.displayTick(m_displayTimer.interval());
    // A non-negative `typed` means a character appeared; one of two key sounds is picked at random
    // for it.
    if (tick.typed >= 0) effect("clav" + std::to_string(m_services.random.uniform(1, 2)) + ".wav");
    if (tick.closed) {
        m_displayTimer.stop();
        const QuestionRecord& q = m_session.cycle->question();
        // The question's own sound plays with its answer window, even with
        // the sound effects off.
        if (mediaKind(q.typeMedia()) == MediaKind::Sound) {
            const auto file = mediaFilePath(m_session.mediaFolder, q.fileMedia());
            if (!file.empty()) m_services.sound.play(file.string(), false);
        }
        // The cycle's result of `typed`, taken at the server's clock, is delivered once the text
        // is fully shown; the timer is already stopped, so this happens once per question.
        send(m_session.cycle->typed(m_session.server->now()));
        return;
    }
    refresh();
}

void ClassPlayWindow::onTick() {
    const Millis now = m_session.server->now();
    // `c` refers to the live cycle, so the step checks after `tick` below see any step it has just
    // entered.
    const ClassCycle& c = *m_session.cycle;
    // Cues are timed by elapsed time, the window length minus what remains.
    if (c.step() == ClassCycle::Step::Bets && m_pace.betBeepDue(betWindowLength() - c.remaining(now)))
        effect("beep.wav");
    if (c.step() == ClassCycle::Step::Answers)
        if (const char* sound = m_pace.jingleDue(c.limit() - c.remaining(now), c.limit())) effect(sound);
    const auto out = m_session.cycle->tick(now);
    if (!out.empty()) send(out);
    // Covers a Typing step entered by `tick` rather than by the space key.
    if (c.step() == ClassCycle::Step::Typing && !m_displayTimer.isActive()) m_displayTimer.start();
    const Millis length = c.step() == ClassCycle::Step::Bets ? betWindowLength() : c.limit();
    // A length of 0 means an untimed answer window; it is skipped to avoid dividing by zero.
    if (length > 0 && (c.step() == ClassCycle::Step::Bets || c.step() == ClassCycle::Step::Answers))
        m_barre->setValue(static_cast<int>(1000 * c.remaining(m_session.server->now()) / length));
}

void ClassPlayWindow::onAnswerTaken() {
    const auto out = m_session.cycle->answerTaken(m_session.server->now());
    send(out);
}

void ClassPlayWindow::onQuitClicked() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAbandonTitle), QString::fromUtf8(kAbandonQuestion),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    effect("lock.wav");
    if (box.exec() == QMessageBox::Ok) {
        // Both timers stop before `abandoned` is emitted, so no tick reaches the cycle afterwards.
        m_timer.stop();
        m_displayTimer.stop();
        emit abandoned();
    }
}

void ClassPlayWindow::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is ignored, so holding space does not run through several steps.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        onSpacePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClassPlayWindow::refresh() {
    const ClassCycle& c = *m_session.cycle;
    const ClassGame& g = *m_session.game;
    using Step = ClassCycle::Step;
    const Step step = c.step();
    m_labelNBQuest->setText(
        c.number() > 0 ? QString::fromUtf8("Question : %1 / %2").arg(c.number()).arg(c.questionCount())
                       : QString::fromUtf8("%1 questions").arg(c.questionCount()));
    const bool asked = step == Step::Answers || step == Step::Shown;
    const bool typing = step == Step::Typing;
    m_labelReponses->setText(
        asked ? QString::fromUtf8("Réponses : %1 / %2")
                    .arg(step == Step::Answers
                             ? g.answersReceived()
                             : g.distribution()[0] + g.distribution()[1] + g.distribution()[2])
                    .arg(g.connectedCount())
              : QString::fromUtf8("%1 élèves").arg(g.connectedCount()));
    // The bar shows during bets and during timed answer windows only.
    m_barre->setVisible(step == Step::Bets || (step == Step::Answers && c.limit() > 0));
    const Millis length = step == Step::Bets ? betWindowLength() : c.limit();
    if (m_barre->isVisibleTo(this) && length > 0)
        m_barre->setValue(static_cast<int>(1000 * c.remaining(m_session.server->now()) / length));
    m_labelTheme->setVisible(step == Step::Bets);
    if (step == Step::Bets)
        m_labelTheme->setText(QString::fromUtf8("Faites vos paris sur le thème : ") +
                              QString::fromStdString(c.themeName()));
    // The correct answer is known to this screen only in the Shown step; 0 elsewhere keeps all
    // answers looking alike.
    const int correct = step == Step::Shown ? correctNumber(c.question()) : 0;
    // A question of two answers has no third.
    const int answers = c.number() > 0 ? c.question().answerCount() : 3;
    for (int i = 0; i < 3; ++i) {
        m_textRep[i]->setVisible((asked || typing) && i < answers);
        if (!asked && !typing) continue;
        m_textRep[i]->setText(QString::fromUtf8("%1  %2   %3")
                                  .arg(QString::fromUtf8(kShapes[i]))
                                  .arg(i + 1)
                                  .arg(QString::fromStdString(m_pace.shown(i + 1))));
        const bool right = i + 1 == correct;
        // Once the correct answer is known it gets a gold border and bold text, and the other
        // answers are dimmed.
        m_textRep[i]->setStyleSheet(
            QString("background: %1; color: %2; border-radius: 8px; padding: 4px 12px;%3")
                .arg(kColours[i].name(), i == 2 ? "#10243e" : "white",
                     right ? " border: 5px solid #ffd24d; font-weight: bold;"
                           : (correct ? " color: rgba(255,255,255,120);" : "")));
    }
    m_textQuestion->setVisible(asked || typing);
    if (asked || typing) m_textQuestion->setText(QString::fromStdString(m_pace.shown(0)));
    const bool shown = step == Step::Shown;
    m_textExplication->setVisible(shown && !c.question().explic().empty());
    if (shown) m_textExplication->setText(QString::fromStdString(c.question().explic()));
    m_chart->setVisible(shown);
    m_meilleurs->setVisible(shown);
    if (shown) {
        m_chart->set(g.distribution(), correct);
        QStringList lines{QString::fromUtf8("Les cinq meilleurs")};
        // The ranking uses bet points in bet mode, else a percentage, and the suffix below follows
        // the same setting.
        const auto ranking = g.ranking(g.config().betMode);
        // At most the first five entries; `rank` comes from the game, so tied pupils may share a
        // rank.
        for (std::size_t k = 0; k < ranking.size() && k < 5; ++k) {
            const ClassPlayer& p = g.players()[static_cast<std::size_t>(ranking[k].player)];
            lines << QString::fromUtf8("%1. %2 — %3%4")
                         .arg(ranking[k].rank)
                         .arg(QString::fromStdString(p.name))
                         .arg(ranking[k].value)
                         .arg(g.config().betMode ? QString::fromUtf8(" points") : QString::fromUtf8(" %"));
        }
        m_meilleurs->setText(lines.join('\n'));
    }
    switch (step) {
        case Step::Ready:
            m_labelMSG->setText(QString::fromUtf8("Appuyez sur ESPACE pour commencer la partie"));
            break;
        case Step::Bets:
            m_labelMSG->setText(QString::fromUtf8("Pariez sur vos téléphones…"));
            break;
        case Step::Typing:
            m_labelMSG->setText(QString::fromUtf8(kWaitSignal));
            break;
        case Step::Answers:
            m_labelMSG->setText(c.limit() > 0
                                    ? QString::fromUtf8("Répondez sur vos téléphones !")
                                    : QString::fromUtf8("Répondez sur vos téléphones ! (ESPACE pour clore)"));
            break;
        case Step::Shown:
            m_labelMSG->setText(
                c.number() >= c.questionCount()
                    ? QString::fromUtf8("Appuyez sur ESPACE pour voir le classement")
                    : QString::fromUtf8("Appuyez sur ESPACE pour passer à la question suivante"));
            break;
        case Step::Finished:
            m_labelMSG->clear();
            break;
    }
}

void ClassPlayWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    const auto setSize = [](QWidget* w, int px, bool bold = false) {
        QFont f = w->font();
        f.setPixelSize(std::max(10, px));
        f.setBold(bold);
        w->setFont(f);
    };
    // As in the lobby, fonts follow the window height with a 10 px floor.
    setSize(m_labelNBQuest, h / 30, true);
    setSize(m_labelReponses, h / 20, true);
    setSize(m_labelTheme, h / 22, true);
    setSize(m_textQuestion, h / 24, true);
    for (QLabel* l : m_textRep) setSize(l, h / 30);
    setSize(m_textExplication, h / 40);
    setSize(m_meilleurs, h / 36);
    setSize(m_chart, h / 36, true);
    setSize(m_labelMSG, h / 40);
    setSize(m_quit, h / 45);
    m_barre->setFixedHeight(std::max(8, h / 60));
    // The picture is refitted to the new size only if it loaded.
    if (!m_picture.isNull()) showPicture();
}

}  // namespace vornel::classroom
