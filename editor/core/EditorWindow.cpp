#include "EditorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QValidator>

#include "EditorBankCaller.h"
#include "EditorTexts.h"
#include "PlatformQt.h"
#include "BankChooserDialog.h"
#include "PlatformQt.h"

namespace vornel {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QColor colourOf(BoxColour c) {
    const Rgb rgb = rgbOf(c);
    return QColor(rgb.r, rgb.g, rgb.b);
}

void setBackground(QWidget* w, BoxColour c) {
    QPalette p = w->palette();
    if (p.color(QPalette::Base) == colourOf(c)) return;
    p.setColor(QPalette::Base, colourOf(c));
    w->setPalette(p);
}

void setText(QLineEdit* e, const std::string& text) {
    const QString t = qs(text);
    if (e->text() != t) e->setText(t);
}

void setText(QLabel* l, const std::string& text) {
    const QString t = qs(text);
    if (l->text() != t) l->setText(t);
}

// Limits what the user types into a one-line box to `limit` characters;
// text set by the program is shown whole (a longer stored text is kept and
// can still be shortened).
class TypingLimit : public QValidator {
public:
    TypingLimit(int limit, QLineEdit* edit) : QValidator(edit), m_limit(limit) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_current = t; });
    }
    State validate(QString& input, int&) const override {
        return input.length() > m_limit && input.length() > m_current.length() ? Invalid : Acceptable;
    }

private:
    int m_limit;
    QString m_current;
};

void limitTyping(QLineEdit* e, int limit) { e->setValidator(new TypingLimit(limit, e)); }

// The same for a multi-line box; line breaks are not part of a field.
class LimitedTextEdit : public QPlainTextEdit {
public:
    LimitedTextEdit(int limit, QWidget* parent) : QPlainTextEdit(parent), m_limit(limit) {
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { enforce(); });
    }
    void setProgramText(const QString& text) {
        m_previous = text;
        const QSignalBlocker block(this);
        setPlainText(text);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    void enforce() {
        QString t = toPlainText();
        const bool hadBreaks = t.contains(QChar('\n'));
        if (hadBreaks) t.replace(QChar('\n'), QChar(' '));
        if (t.length() > m_limit && t.length() > m_previous.length()) {
            QTextCursor c = textCursor();
            const int pos = std::max(0, c.position() - int(t.length() - m_previous.length()));
            setProgramText(m_previous);
            c = textCursor();
            c.setPosition(std::min<int>(pos, int(m_previous.length())));
            setTextCursor(c);
            return;
        }
        if (hadBreaks) {
            const int pos = textCursor().position();
            setProgramText(t);
            QTextCursor c = textCursor();
            c.setPosition(std::min<int>(pos, int(t.length())));
            setTextCursor(c);
            emit textChanged();
            return;
        }
        m_previous = t;
    }

    int m_limit;
    QString m_previous;
};

// The speaker and picture symbols of Command3.
QIcon symbolIcon(const std::string& symbol) {
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    if (symbol == "U") {
        QPainterPath speaker;
        speaker.moveTo(3, 8);
        speaker.lineTo(7, 8);
        speaker.lineTo(12, 3);
        speaker.lineTo(12, 19);
        speaker.lineTo(7, 14);
        speaker.lineTo(3, 14);
        speaker.closeSubpath();
        p.setBrush(Qt::black);
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9, 6, 8, 10), -60 * 16, 120 * 16);
        p.drawArc(QRectF(8, 3, 13, 16), -60 * 16, 120 * 16);
    } else {
        p.setBrush(QColor(200, 230, 255));
        p.drawRect(QRectF(2, 4, 18, 14));
        p.setBrush(QColor(60, 140, 60));
        QPolygonF hill;
        hill << QPointF(3, 17) << QPointF(9, 9) << QPointF(13, 14) << QPointF(16, 11) << QPointF(19, 17);
        p.drawPolygon(hill);
        p.setBrush(QColor(250, 200, 0));
        p.drawEllipse(QPointF(15, 8), 2, 2);
    }
    return QIcon(pm);
}

// Image1: the editor's emblem, a question sheet with a pencil.
QPixmap emblem() {
    QPixmap pm(44, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 120), 1.5));
    p.setBrush(QColor(255, 255, 192));
    p.drawRect(QRectF(6, 3, 26, 36));
    p.setPen(QPen(QColor(120, 120, 160), 1));
    for (int y = 11; y <= 31; y += 6) p.drawLine(QPointF(10, y), QPointF(28, y));
    p.setPen(QPen(QColor(160, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 38), QPointF(40, 14));
    p.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 41), QPointF(24, 38));
    return pm;
}

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(QString::fromUtf8(name)).arg(i); }

QLabel* caption(const QString& text, QWidget* parent, int x, int y, int w, int h, bool bold = true) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The editor as the chooser's caller, redrawing the window afterwards.
class EditorWindowBankCaller : public EditorBankCaller {
public:
    explicit EditorWindowBankCaller(EditorWindow& form) : EditorBankCaller(form.editor()), m_form(form) {}
    bool openChosen(const std::string& name) override {
        const bool ok = EditorBankCaller::openChosen(name);
        m_form.showSheet();
        return ok;
    }
    bool createChosen(const std::string& bankName) override {
        const bool ok = EditorBankCaller::createChosen(bankName);
        m_form.showSheet();
        return ok;
    }

private:
    EditorWindow& m_form;
};

}  // namespace

EditorWindow::EditorWindow(Services& services, std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), m_services(services) {
    m_editor = std::make_unique<Editor>(services, *this, std::move(programFolder));
    m_chooserCaller = std::make_unique<EditorWindowBankCaller>(*this);
    setObjectName("FormEdit");
    setWindowTitle(QString::fromUtf8(editortext::kWindowCaption));
    setMouseTracking(true);
    build();
    passActivationToOwnedWindows(*this);
    connectControls();
    showSheet();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::build() {
    setFixedSize(1000, 700);

    m_labelFichier = named(new QLabel(this), "LabelFichier");
    m_labelFichier->setGeometry(64, 10, 760, 30);
    {
        QFont f = m_labelFichier->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.25);
        m_labelFichier->setFont(f);
        m_labelFichier->setStyleSheet("color: rgb(0, 0, 128);");
    }
    auto* image1 = named(new QLabel(this), "Image1");
    image1->setPixmap(emblem());
    image1->setGeometry(10, 2, 44, 44);
    auto* shape1 = named(new QFrame(this), "Shape1");
    shape1->setFrameShape(QFrame::HLine);
    shape1->setFrameShadow(QFrame::Sunken);
    shape1->setGeometry(10, 46, 980, 4);

    // The picture lies under the theme frames: created first, drawn below.
    m_imageMedia = named(new QLabel(this), "ImageMedia");
    m_imageMedia->setGeometry(625, 56, 365, 380);
    m_imageMedia->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The sheet.
    m_frame3 = named(new QGroupBox(QStringLiteral("Fiche de question"), this), "Frame3");
    m_frame3->setGeometry(10, 56, 600, 420);
    caption(QStringLiteral("Question"), m_frame3, 12, 24, 200, 20);
    auto* question = new LimitedTextEdit(kQuestionBoxLength, m_frame3);
    m_textQuestion = named(static_cast<QPlainTextEdit*>(question), "TextQuestion");
    m_textQuestion->setGeometry(12, 46, 576, 62);
    setBackground(m_textQuestion, BoxColour::LightYellow);
    caption(QStringLiteral("Réponses proposées"), m_frame3, 12, 116, 300, 20);
    caption(QStringLiteral("Bonne réponse"), m_frame3, 470, 116, 118, 20);
    for (int i = 0; i < 3; ++i) {
        m_textReponse[i] = new QLineEdit(m_frame3);
        m_textReponse[i]->setObjectName(indexed("TextReponse", i));
        m_textReponse[i]->setGeometry(12, 140 + i * 34, 440, 28);
        limitTyping(m_textReponse[i], kAnswerBoxLength);
        setBackground(m_textReponse[i], BoxColour::LightGreen);
        m_optionBonneReponse[i] = new QRadioButton(m_frame3);
        m_optionBonneReponse[i]->setObjectName(indexed("OptionBonneReponse", i));
        m_optionBonneReponse[i]->setAutoExclusive(false);
        m_optionBonneReponse[i]->setGeometry(515, 144 + i * 34, 24, 20);
    }
    caption(QStringLiteral("Commentaires sur la réponse"), m_frame3, 12, 246, 300, 20);
    auto* comment = new LimitedTextEdit(kCommentBoxLength, m_frame3);
    m_textExplic = named(static_cast<QPlainTextEdit*>(comment), "TextExplic");
    m_textExplic->setGeometry(12, 268, 576, 74);
    setBackground(m_textExplic, BoxColour::LightYellow);

    caption(QStringLiteral("N° de question :"), m_frame3, 12, 356, 130, 24);
    m_textAffNumero = named(new QLineEdit(m_frame3), "TextAffNumero");
    m_textAffNumero->setReadOnly(true);
    m_textAffNumero->setAlignment(Qt::AlignCenter);
    m_textAffNumero->setGeometry(140, 354, 70, 28);
    caption(QStringLiteral("/"), m_frame3, 216, 356, 12, 24);
    m_textNbFiche = named(new QLineEdit(m_frame3), "TextNbFiche");
    m_textNbFiche->setReadOnly(true);
    m_textNbFiche->setAlignment(Qt::AlignCenter);
    m_textNbFiche->setGeometry(230, 354, 70, 28);
    m_checkMarquage = named(new QCheckBox(QStringLiteral("Marquage de fiche"), m_frame3), "CheckMarquage");
    m_checkMarquage->setGeometry(330, 356, 200, 24);
    m_checkMarquage->setToolTip(QStringLiteral(
        "Cette case peut être cochée afin de repérer une fiche pour réaliser l'exportation des fiches "
        "marquées vers un autre fichier."));
    caption(QStringLiteral("Initiales de l'auteur :"), m_frame3, 12, 388, 170, 24);
    m_textAuteur = named(new QLineEdit(m_frame3), "TextAuteur");
    m_textAuteur->setGeometry(180, 386, 80, 28);
    limitTyping(m_textAuteur, kAuthorBoxLength);
    setBackground(m_textAuteur, BoxColour::LightViolet);

    // Navigation, new and delete.
    const auto button = [this](const QString& text, const char* name, int x, int y, int w, int h) {
        auto* b = named(new QPushButton(text, this), name);
        b->setGeometry(x, y, w, h);
        return b;
    };
    m_premier = button(QStringLiteral("<<"), "Premier", 10, 486, 56, 36);
    m_precedent = button(QStringLiteral("<"), "Précédent", 70, 486, 56, 36);
    m_suivant = button(QStringLiteral(">"), "Suivant", 130, 486, 56, 36);
    m_dernier = button(QStringLiteral(">>"), "Dernier", 190, 486, 56, 36);
    m_nouveau = button(QStringLiteral("&Nouvelle question"), "Nouveau", 290, 486, 180, 36);
    m_supprimer = button(QStringLiteral("Supprimer"), "Supprimer", 480, 486, 130, 36);
    for (QPushButton* b : {m_premier, m_precedent, m_suivant, m_dernier}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }

    m_frame2 = named(new QGroupBox(QStringLiteral("Gestions des questions"), this), "Frame2");
    m_frame2->setGeometry(10, 532, 600, 72);
    const auto frameButton = [this](const QString& text, const char* name, int x, int w) {
        auto* b = named(new QPushButton(text, m_frame2), name);
        b->setGeometry(x, 26, w, 34);
        return b;
    };
    m_fichier = frameButton(QStringLiteral("&Fichier..."), "Fichier", 10, 110);
    m_boutFind = frameButton(QStringLiteral("&Rechercher..."), "BoutFind", 126, 130);
    m_command1 = frameButton(QStringLiteral("&Transfert de questions..."), "Command1", 262, 196);
    m_boutPrint = frameButton(QStringLiteral("&Impression..."), "BoutPrint", 464, 126);
    m_boutFind->setToolTip(QStringLiteral("Recherche d'une question soit par son numéro, soit par un mot clef."));
    m_boutPrint->setToolTip(
        QStringLiteral("Impression rapide ou détaillée des questions existantes dans le fichier."));

    // Theme choice, theme editor: one place, the frames fill their background.
    m_frame1 = named(new QGroupBox(QStringLiteral("Choix du thème pour la question"), this), "Frame1");
    m_frame1->setGeometry(625, 56, 365, 380);
    m_frame1->setAutoFillBackground(true);
    for (int i = 0; i < 9; ++i) {
        m_theme[i] = new QRadioButton(m_frame1);
        m_theme[i]->setObjectName(indexed("Theme", i));
        m_theme[i]->setAutoExclusive(false);
        m_theme[i]->setGeometry(12, 26 + i * 30, 270, 26);
        m_labelTheme[i] = new QLabel(m_frame1);
        m_labelTheme[i]->setObjectName(indexed("LabelTheme", i));
        m_labelTheme[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labelTheme[i]->setGeometry(285, 26 + i * 30, 66, 26);
    }
    caption(QStringLiteral("Nombre total de questions"), m_frame1, 12, 300, 260, 24);
    m_labelTotal = named(new QLabel(m_frame1), "LabelTotal");
    m_labelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelTotal->setGeometry(285, 300, 66, 24);
    {
        QFont f = m_labelTotal->font();
        f.setBold(true);
        m_labelTotal->setFont(f);
    }
    m_command4 = named(new QPushButton(QStringLiteral("&Editer les thèmes"), m_frame1), "Command4");
    m_command4->setGeometry(12, 334, 200, 34);

    m_frameThemes = named(new QGroupBox(QStringLiteral("Edition des thèmes"), this), "FrameThemes");
    m_frameThemes->setGeometry(625, 56, 365, 380);
    m_frameThemes->setAutoFillBackground(true);
    for (int i = 0; i < 9; ++i) {
        caption(QString::number(i + 1), m_frameThemes, 12, 28 + i * 30, 20, 24, false);
        m_themeEdit[i] = new QLineEdit(m_frameThemes);
        m_themeEdit[i]->setObjectName(indexed("ThemeEdit", i));
        limitTyping(m_themeEdit[i], kThemeBoxLength);
        m_themeEdit[i]->setGeometry(34, 26 + i * 30, 260, 26);
    }
    m_command5 = named(new QPushButton(QStringLiteral("&OK"), m_frameThemes), "Command5");
    m_command5->setGeometry(34, 334, 110, 34);
    m_command6 = named(new QPushButton(QStringLiteral("&Annuler"), m_frameThemes), "Command6");
    m_command6->setGeometry(154, 334, 110, 34);

    // Media area.
    m_frame4 = named(new QGroupBox(QStringLiteral("Taille de l'image"), this), "Frame4");
    m_frame4->setGeometry(625, 444, 365, 58);
    const char* sizes[4] = {"Origine", "Taille 1", "Taille 2", "Taille 3"};
    for (int i = 0; i < 4; ++i) {
        m_optionImage[i] = new QRadioButton(QString::fromUtf8(sizes[i]), m_frame4);
        m_optionImage[i]->setObjectName(indexed("OptionImage", i));
        m_optionImage[i]->setGeometry(10 + i * 88, 26, 86, 24);
    }
    m_optionImage[0]->setChecked(true);
    m_labelMedia = named(new QLabel(QStringLiteral("Nom du fichier : "), this), "LabelMedia");
    m_labelMedia->setGeometry(625, 512, 120, 30);
    m_labelFileMedia = named(new QLabel(this), "LabelFileMedia");
    m_labelFileMedia->setGeometry(745, 512, 190, 30);
    {
        QFont f = m_labelFileMedia->font();
        f.setBold(true);
        m_labelFileMedia->setFont(f);
    }
    m_command3 = named(new QPushButton(this), "Command3");
    m_command3->setGeometry(944, 510, 46, 34);
    m_command3->setIconSize(QSize(22, 22));
    m_command7 = named(new QPushButton(this), "Command7");
    m_command7->setGeometry(625, 550, 180, 34);
    m_boutMultimedia =
        named(new QPushButton(QStringLiteral("&Charger un fichier SON ou IMAGE"), this), "BoutMultimedia");
    m_boutMultimedia->setGeometry(625, 592, 365, 36);

    // Help line and the end.
    m_aide = named(new QLabel(this), "Aide");
    m_aide->setGeometry(10, 640, 860, 50);
    m_aide->setWordWrap(true);
    m_aide->setFrameShape(QFrame::StyledPanel);
    m_aide->setFrameShadow(QFrame::Sunken);
    m_aide->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_aide->setMargin(4);
    {
        QPalette p = m_aide->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        m_aide->setPalette(p);
    }
    m_quitter = button(QStringLiteral("Quitter"), "Quitter", 880, 646, 110, 40);
}

template <typename F>
void EditorWindow::run(F&& procedure) {
    if (m_editor->ended()) return;
    procedure();
    showSheet();
}

void EditorWindow::connectControls() {
    Editor& e = *m_editor;
    EditorDisplay& d = e.display();

    connect(m_textQuestion, &QPlainTextEdit::textChanged, this, [this, &d] {
        if (!m_drawing) d.TextQuestion = m_textQuestion->toPlainText().toStdString();
    });
    connect(m_textExplic, &QPlainTextEdit::textChanged, this, [this, &d] {
        if (!m_drawing) d.TextExplic = m_textExplic->toPlainText().toStdString();
    });
    for (int i = 0; i < 3; ++i) {
        connect(m_textReponse[i], &QLineEdit::textChanged, this, [this, &d, i](const QString& t) {
            if (!m_drawing) d.TextReponse[i] = t.toStdString();
        });
        connect(m_optionBonneReponse[i], &QRadioButton::clicked, this, [this, &d, i] {
            run([&d, i] {
                d.OptionBonneReponse = {false, false, false};
                d.OptionBonneReponse[i] = true;
            });
        });
        m_optionBonneReponse[i]->installEventFilter(this);
    }
    connect(m_checkMarquage, &QCheckBox::toggled, this, [this, &d](bool on) {
        if (!m_drawing) d.CheckMarquage = on;
    });
    connect(m_textAuteur, &QLineEdit::textChanged, this, [this, &d](const QString& t) {
        if (!m_drawing) d.TextAuteur = t.toStdString();
    });
    m_textAuteur->installEventFilter(this);

    for (int i = 0; i < 9; ++i) {
        connect(m_theme[i], &QRadioButton::clicked, this, [this, &d, i] { run([&d, i] { d.Theme = i; }); });
        m_theme[i]->installEventFilter(this);
        connect(m_themeEdit[i], &QLineEdit::textEdited, this,
                [this, &e, i](const QString& t) { run([&e, i, t] { e.setThemeEditText(i, t.toStdString()); }); });
        m_themeEdit[i]->installEventFilter(this);
    }

    connect(m_premier, &QPushButton::clicked, this, [this, &e] { run([&e] { e.showFirstSheet(); }); });
    connect(m_precedent, &QPushButton::clicked, this, [this, &e] { run([&e] { e.showPreviousSheet(); }); });
    connect(m_suivant, &QPushButton::clicked, this, [this, &e] { run([&e] { e.showNextSheet(); }); });
    connect(m_dernier, &QPushButton::clicked, this, [this, &e] { run([&e] { e.showLastSheet(); }); });
    connect(m_nouveau, &QPushButton::clicked, this, [this, &e] { run([&e] { e.newSheet(); }); });
    connect(m_supprimer, &QPushButton::clicked, this, [this, &e] { run([&e] { e.deleteSheet(); }); });
    connect(m_fichier, &QPushButton::clicked, this, [this, &e] { run([&e] { e.chooseBank(); }); });
    connect(m_quitter, &QPushButton::clicked, this, [this, &e] { run([&e] { e.quit(); }); });
    connect(m_command4, &QPushButton::clicked, this, [this, &e] { run([&e] { e.editThemeNames(); }); });
    connect(m_command5, &QPushButton::clicked, this, [this, &e] { run([&e] { e.saveThemeNames(); }); });
    connect(m_command6, &QPushButton::clicked, this, [this, &e] { run([&e] { e.cancelThemeNames(); }); });

    // The help line: every control with a help text fills it on hover.
    for (QWidget* w : findChildren<QWidget*>())
        if (!editortext::helpText(w->objectName().toStdString()).empty()) w->installEventFilter(this);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    Editor& e = *m_editor;
    const QString name = watched->objectName();
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const auto help = editortext::helpText(name.toStdString());
        if (!help.empty() && e.display().Aide != help) {
            e.display().Aide = std::string(help);
            setText(m_aide, e.display().Aide);
        }
    }
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 3; ++i)
            if (watched == m_optionBonneReponse[i]) run([&e, i] { e.rightAnswerFocused(i); });
        for (int i = 0; i < 9; ++i)
            if (watched == m_theme[i]) run([&e, i] { e.themeFocused(i); });
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_textAuteur) run([&e] { e.tidyAuthor(); });
        for (int i = 0; i < 9; ++i)
            if (watched == m_themeEdit[i]) run([&e, i] { e.tidyThemeName(i); });
    }
    return QWidget::eventFilter(watched, event);
}

void EditorWindow::mouseMoveEvent(QMouseEvent* event) {
    // Over the window's background the help line is emptied.
    if (!m_editor->display().Aide.empty()) {
        m_editor->display().Aide.clear();
        m_aide->clear();
    }
    QWidget::mouseMoveEvent(event);
}

void EditorWindow::showSheet() {
    const EditorDisplay& d = m_editor->display();
    m_drawing = true;
    setText(m_labelFichier, d.LabelFichier);

    static_cast<LimitedTextEdit*>(m_textQuestion)->setProgramText(qs(d.TextQuestion));
    static_cast<LimitedTextEdit*>(m_textExplic)->setProgramText(qs(d.TextExplic));
    for (int i = 0; i < 3; ++i) {
        setText(m_textReponse[i], d.TextReponse[i]);
        setBackground(m_textReponse[i], d.TextReponseColour[i]);
        m_optionBonneReponse[i]->setChecked(d.OptionBonneReponse[i]);
        m_textReponse[i]->setVisible(d.sheetBoxesVisible);
        m_optionBonneReponse[i]->setVisible(d.sheetBoxesVisible);
    }
    m_textQuestion->setVisible(d.sheetBoxesVisible);
    m_textExplic->setVisible(d.sheetBoxesVisible);
    m_checkMarquage->setChecked(d.CheckMarquage);
    setText(m_textAuteur, d.TextAuteur);
    setText(m_textAffNumero, d.TextAffNumero);
    setText(m_textNbFiche, d.TextNbFiche);
    for (QPushButton* b : {m_dernier, m_premier, m_suivant, m_precedent, m_supprimer})
        b->setEnabled(d.navigationEnabled);

    for (int i = 0; i < 9; ++i) {
        // Trailing spaces of a stored name take no room on the button.
        QString captionText = qs(d.ThemeCaption[i]).replace('&', "&&");
        while (captionText.endsWith(' ')) captionText.chop(1);
        if (m_theme[i]->text() != captionText) m_theme[i]->setText(captionText);
        m_theme[i]->setChecked(d.Theme == i);
        QFont f = m_theme[i]->font();
        if (f.bold() != d.ThemeBold[i]) {
            f.setBold(d.ThemeBold[i]);
            m_theme[i]->setFont(f);
        }
        m_theme[i]->setVisible(d.ThemeVisible[i]);
        setText(m_labelTheme[i], d.LabelTheme[i]);
        setText(m_themeEdit[i], d.ThemeEdit[i]);
        m_themeEdit[i]->setEnabled(d.ThemeEditEnabled[i]);
    }
    setText(m_labelTotal, d.LabelTotal);
    m_frame1->setVisible(d.Frame1Visible);
    m_frameThemes->setVisible(d.FrameThemesVisible);

    m_command3->setVisible(d.Command3Visible);
    if (m_command3->property("symbol").toString() != qs(d.Command3Caption)) {
        m_command3->setProperty("symbol", qs(d.Command3Caption));
        m_command3->setIcon(d.Command3Caption.empty() ? QIcon() : symbolIcon(d.Command3Caption));
    }
    m_labelMedia->setVisible(d.LabelMediaVisible);
    m_labelFileMedia->setVisible(d.LabelFileMediaVisible);
    setText(m_labelFileMedia, d.LabelFileMedia);
    m_frame4->setVisible(d.Frame4Visible);
    if (d.OptionImage >= 0 && d.OptionImage < 4) m_optionImage[d.OptionImage]->setChecked(true);
    if (m_command7->text() != qs(d.Command7Caption)) m_command7->setText(qs(d.Command7Caption));
    setText(m_aide, d.Aide);
    m_drawing = false;
    emit sheetShown();
}

void EditorWindow::start() { m_editor->openAtStart(); showSheet(); }

void EditorWindow::goToSheet(int number) {
    m_editor->state().NumFiche = number;
    m_editor->readSheet();
    showSheet();
}

bool EditorWindow::showPicture(const std::filesystem::path& file) {
    const QPixmap picture = pictureFile(file);
    if (picture.isNull()) return false;
    // At its own size, or smaller to stay whole inside the panel.
    const ShownSize shown =
        shownPictureSize(0, picture.width(), picture.height(), m_frame1->width(), m_frame1->height());
    m_imageMedia->setScaledContents(true);
    m_imageMedia->setPixmap(picture);
    m_imageMedia->setGeometry(m_frame1->x(), m_frame1->y(), shown.width, shown.height);
    return true;
}

void EditorWindow::clearPicture() { m_imageMedia->clear(); }

void EditorWindow::selectPictureSize(int option) {
    if (option < 0 || option > 3) return;
    m_optionImage[option]->setChecked(true);
    // The size option's own click action (connected by the editor's tools).
    m_optionImage[option]->click();
}

void EditorWindow::focusQuestion() { m_textQuestion->setFocus(); }

void EditorWindow::showWindow() {
    showSheet();
    show();
}

void EditorWindow::openBankChooser() { BankChooserDialog::open(*m_chooserCaller, m_services.dialogs, this); }

void EditorWindow::endProgram() {
    emit finished();
    close();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!m_editor->ended()) {
        m_editor->onWindowClosed();
        showSheet();
    }
    event->accept();
}

}  // namespace vornel
