#include "EditorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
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

QLabel* caption(const QString& text, QWidget* parent, bool bold = true) {
    auto* l = new QLabel(text, parent);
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
    // The window resizes and maximises: the sheet and the right-hand panel
    // take the room, the text keeps the system's size.
    setMinimumSize(860, 560);
    // 1000 × 700 when the screen has the room, less on a small screen, so
    // that the bottom row stays visible above a taskbar.
    QSize size(1000, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(size.expandedTo(minimumSize()));
    // Centred by the program, not later by the window manager: a box opened
    // at the start (the initials reminder) is centred over the window.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), frameSize());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 4, 10, 8);
    root->setSpacing(6);

    auto* title = new QHBoxLayout;
    auto* image1 = named(new QLabel(this), "Image1");
    image1->setPixmap(emblem());
    image1->setFixedSize(44, 44);
    m_labelFichier = named(new QLabel(this), "LabelFichier");
    m_labelFichier->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    {
        QFont f = m_labelFichier->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.25);
        m_labelFichier->setFont(f);
        m_labelFichier->setStyleSheet("color: rgb(0, 0, 128);");
    }
    title->addWidget(image1);
    title->addSpacing(10);
    title->addWidget(m_labelFichier, 1);
    root->addLayout(title);
    auto* shape1 = named(new QFrame(this), "Shape1");
    shape1->setFrameShape(QFrame::HLine);
    shape1->setFrameShadow(QFrame::Sunken);
    root->addWidget(shape1);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(14);
    root->addLayout(middle, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);

    // The sheet.
    m_frame3 = named(new QGroupBox(QStringLiteral("Fiche de question"), this), "Frame3");
    auto* sheet = new QGridLayout(m_frame3);
    sheet->setVerticalSpacing(6);
    const int lines3 = 3 * fontMetrics().lineSpacing() + 14;
    sheet->addWidget(caption(QStringLiteral("Question"), m_frame3), 0, 0, 1, 2);
    auto* question = new LimitedTextEdit(kQuestionBoxLength, m_frame3);
    m_textQuestion = named(static_cast<QPlainTextEdit*>(question), "TextQuestion");
    m_textQuestion->setMinimumHeight(lines3);
    setBackground(m_textQuestion, BoxColour::LightYellow);
    sheet->addWidget(m_textQuestion, 1, 0, 1, 2);
    sheet->setRowStretch(1, 3);
    sheet->addWidget(caption(QStringLiteral("Réponses proposées"), m_frame3), 2, 0);
    sheet->addWidget(caption(QStringLiteral("Bonne réponse"), m_frame3), 2, 1, Qt::AlignHCenter);
    for (int i = 0; i < 3; ++i) {
        m_textReponse[i] = new QLineEdit(m_frame3);
        m_textReponse[i]->setObjectName(indexed("TextReponse", i));
        m_textReponse[i]->setMinimumHeight(fontMetrics().height() + 14);
        limitTyping(m_textReponse[i], kAnswerBoxLength);
        setBackground(m_textReponse[i], BoxColour::LightYellow);
        m_optionBonneReponse[i] = new QRadioButton(m_frame3);
        m_optionBonneReponse[i]->setObjectName(indexed("OptionBonneReponse", i));
        m_optionBonneReponse[i]->setAutoExclusive(false);
        sheet->addWidget(m_textReponse[i], 3 + i, 0);
        sheet->addWidget(m_optionBonneReponse[i], 3 + i, 1, Qt::AlignHCenter);
    }
    sheet->setColumnStretch(0, 1);
    sheet->addWidget(caption(QStringLiteral("Commentaires sur la réponse"), m_frame3), 6, 0, 1, 2);
    auto* comment = new LimitedTextEdit(kCommentBoxLength, m_frame3);
    m_textExplic = named(static_cast<QPlainTextEdit*>(comment), "TextExplic");
    m_textExplic->setMinimumHeight(lines3);
    setBackground(m_textExplic, BoxColour::LightYellow);
    sheet->addWidget(m_textExplic, 7, 0, 1, 2);
    sheet->setRowStretch(7, 3);
    // An empty bank: what to do first, in place of the hidden boxes.
    m_labelFichierVide = named(new QLabel(m_frame3), "LabelFichierVide");
    m_labelFichierVide->setWordWrap(true);
    m_labelFichierVide->setAlignment(Qt::AlignCenter);
    {
        QFont f = m_labelFichierVide->font();
        f.setPointSizeF(f.pointSizeF() * 1.2);
        m_labelFichierVide->setFont(f);
        m_labelFichierVide->setStyleSheet("color: rgb(0, 0, 128);");
    }
    sheet->addWidget(m_labelFichierVide, 1, 0, 7, 2);

    auto* numbers = new QHBoxLayout;
    numbers->addWidget(caption(QStringLiteral("N° de question\u00A0:"), m_frame3));
    m_textAffNumero = named(new QLineEdit(m_frame3), "TextAffNumero");
    m_textAffNumero->setAlignment(Qt::AlignCenter);
    m_textAffNumero->setFixedWidth(fontMetrics().horizontalAdvance("0000000") + 16);
    m_textAffNumero->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), m_textAffNumero));
    m_textAffNumero->setToolTip(QStringLiteral("Tapez un numéro puis Entrée pour afficher cette question."));
    numbers->addWidget(m_textAffNumero);
    numbers->addWidget(caption(QStringLiteral("/"), m_frame3));
    m_textNbFiche = named(new QLineEdit(m_frame3), "TextNbFiche");
    m_textNbFiche->setReadOnly(true);
    m_textNbFiche->setAlignment(Qt::AlignCenter);
    m_textNbFiche->setFixedWidth(fontMetrics().horizontalAdvance("0000000") + 16);
    numbers->addWidget(m_textNbFiche);
    numbers->addSpacing(20);
    m_checkMarquage = named(new QCheckBox(QStringLiteral("Marquage de fiche"), m_frame3), "CheckMarquage");
    m_checkMarquage->setToolTip(QStringLiteral(
        "Cochez cette case pour repérer une fiche, par exemple pour transférer ensuite les fiches "
        "marquées vers un autre fichier."));
    numbers->addWidget(m_checkMarquage);
    numbers->addStretch(1);
    sheet->addLayout(numbers, 8, 0, 1, 2);
    auto* author = new QHBoxLayout;
    author->addWidget(caption(QStringLiteral("Initiales de l'auteur\u00A0:"), m_frame3));
    m_textAuteur = named(new QLineEdit(m_frame3), "TextAuteur");
    m_textAuteur->setFixedWidth(fontMetrics().horizontalAdvance("MMMMMM") + 16);
    limitTyping(m_textAuteur, kAuthorBoxLength);
    setBackground(m_textAuteur, BoxColour::LightViolet);
    author->addWidget(m_textAuteur);
    author->addStretch(1);
    sheet->addLayout(author, 9, 0, 1, 2);
    left->addWidget(m_frame3, 1);

    // Navigation, new and delete.
    const auto button = [this](const QString& text, const char* name) {
        auto* b = named(new QPushButton(text, this), name);
        b->setMinimumHeight(34);
        return b;
    };
    auto* nav = new QHBoxLayout;
    m_premier = button(QStringLiteral("<<"), "Premier");
    m_precedent = button(QStringLiteral("<"), "Précédent");
    m_suivant = button(QStringLiteral(">"), "Suivant");
    m_dernier = button(QStringLiteral(">>"), "Dernier");
    m_nouveau = button(QStringLiteral("&Nouvelle question"), "Nouveau");
    m_supprimer = button(QStringLiteral("Supprimer"), "Supprimer");
    for (QPushButton* b : {m_premier, m_precedent, m_suivant, m_dernier}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setMinimumWidth(52);
        nav->addWidget(b);
    }
    nav->addSpacing(24);
    nav->addWidget(m_nouveau, 1);
    nav->addWidget(m_supprimer);
    left->addLayout(nav);

    m_frame2 = named(new QGroupBox(QStringLiteral("Gestion des questions"), this), "Frame2");
    auto* tools = new QHBoxLayout(m_frame2);
    const auto frameButton = [this, tools](const QString& text, const char* name) {
        auto* b = named(new QPushButton(text, m_frame2), name);
        b->setMinimumHeight(34);
        tools->addWidget(b);
        return b;
    };
    m_fichier = frameButton(QStringLiteral("&Fichier…"), "Fichier");
    m_boutFind = frameButton(QStringLiteral("&Rechercher…"), "BoutFind");
    m_command1 = frameButton(QStringLiteral("&Transfert de questions…"), "Command1");
    m_boutPrint = frameButton(QStringLiteral("&Impression…"), "BoutPrint");
    m_boutFind->setToolTip(
        QStringLiteral("Recherche d'une question par son numéro ou par un mot, avec ou sans accents."));
    m_boutPrint->setToolTip(QStringLiteral(
        "Impression de toutes les questions du fichier\u00A0: seulement les questions, ou avec leurs réponses."));
    left->addWidget(m_frame2);

    // The right-hand panel: the picture lies under the theme choice and the
    // theme editor, which fill their background; all three share one place.
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelDroit");
    auto* stack = new QGridLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    m_imageMedia = named(new QLabel(panel), "ImageMedia");
    m_imageMedia->setScaledContents(true);
    m_imageMedia->setFixedSize(1, 1);
    stack->addWidget(m_imageMedia, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    m_frame1 = named(new QGroupBox(QStringLiteral("Choix du thème pour la question"), panel), "Frame1");
    m_frame1->setAutoFillBackground(true);
    auto* themes = new QGridLayout(m_frame1);
    for (int i = 0; i < 9; ++i) {
        m_theme[i] = new QRadioButton(m_frame1);
        m_theme[i]->setObjectName(indexed("Theme", i));
        m_theme[i]->setAutoExclusive(false);
        m_labelTheme[i] = new QLabel(m_frame1);
        m_labelTheme[i]->setObjectName(indexed("LabelTheme", i));
        m_labelTheme[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        themes->addWidget(m_theme[i], i, 0);
        themes->addWidget(m_labelTheme[i], i, 1);
    }
    themes->setColumnStretch(0, 1);
    themes->addWidget(caption(QStringLiteral("Nombre total de questions"), m_frame1), 9, 0);
    m_labelTotal = named(new QLabel(m_frame1), "LabelTotal");
    m_labelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f = m_labelTotal->font();
        f.setBold(true);
        m_labelTotal->setFont(f);
    }
    themes->addWidget(m_labelTotal, 9, 1);
    themes->setRowStretch(10, 1);
    m_command4 = named(new QPushButton(QStringLiteral("É&diter les thèmes"), m_frame1), "Command4");
    m_command4->setMinimumHeight(34);
    themes->addWidget(m_command4, 11, 0, Qt::AlignLeft);
    stack->addWidget(m_frame1, 0, 0);

    m_frameThemes = named(new QGroupBox(QStringLiteral("Édition des thèmes"), panel), "FrameThemes");
    m_frameThemes->setAutoFillBackground(true);
    auto* edits = new QGridLayout(m_frameThemes);
    for (int i = 0; i < 9; ++i) {
        edits->addWidget(caption(QString::number(i + 1), m_frameThemes, false), i, 0);
        m_themeEdit[i] = new QLineEdit(m_frameThemes);
        m_themeEdit[i]->setObjectName(indexed("ThemeEdit", i));
        limitTyping(m_themeEdit[i], kThemeBoxLength);
        edits->addWidget(m_themeEdit[i], i, 1);
    }
    edits->setRowStretch(9, 1);
    auto* themeButtons = new QHBoxLayout;
    m_command5 = named(new QPushButton(QStringLiteral("&OK"), m_frameThemes), "Command5");
    m_command6 = named(new QPushButton(QStringLiteral("&Annuler"), m_frameThemes), "Command6");
    for (QPushButton* b : {m_command5, m_command6}) {
        b->setMinimumSize(110, 34);
        themeButtons->addWidget(b);
    }
    themeButtons->addStretch(1);
    edits->addLayout(themeButtons, 10, 1);
    stack->addWidget(m_frameThemes, 0, 0);
    right->addWidget(panel, 1);
    m_panel = panel;

    // Media area.
    m_frame4 = named(new QGroupBox(QStringLiteral("Taille de l'image"), this), "Frame4");
    auto* sizes = new QHBoxLayout(m_frame4);
    const char* sizeNames[4] = {"Origine", "Taille 1", "Taille 2", "Taille 3"};
    for (int i = 0; i < 4; ++i) {
        m_optionImage[i] = new QRadioButton(QString::fromUtf8(sizeNames[i]), m_frame4);
        m_optionImage[i]->setObjectName(indexed("OptionImage", i));
        sizes->addWidget(m_optionImage[i]);
    }
    m_optionImage[0]->setChecked(true);
    right->addWidget(m_frame4);
    auto* media = new QHBoxLayout;
    m_labelMedia = named(new QLabel(QStringLiteral("Nom du fichier\u00A0: "), this), "LabelMedia");
    m_labelFileMedia = named(new QLabel(this), "LabelFileMedia");
    {
        QFont f = m_labelFileMedia->font();
        f.setBold(true);
        m_labelFileMedia->setFont(f);
    }
    m_command3 = named(new QPushButton(this), "Command3");
    m_command3->setFixedSize(46, 34);
    m_command3->setIconSize(QSize(22, 22));
    media->addWidget(m_labelMedia);
    media->addWidget(m_labelFileMedia, 1);
    media->addWidget(m_command3);
    right->addLayout(media);
    m_command7 = named(new QPushButton(this), "Command7");
    m_command7->setMinimumHeight(34);
    right->addWidget(m_command7);
    m_boutMultimedia =
        named(new QPushButton(QStringLiteral("&Charger un fichier SON ou IMAGE"), this), "BoutMultimedia");
    m_boutMultimedia->setMinimumHeight(36);
    right->addWidget(m_boutMultimedia);

    // Help line and the end.
    auto* bottom = new QHBoxLayout;
    m_aide = named(new QLabel(this), "Aide");
    m_aide->setWordWrap(true);
    m_aide->setFrameShape(QFrame::StyledPanel);
    m_aide->setFrameShadow(QFrame::Sunken);
    m_aide->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_aide->setMargin(4);
    m_aide->setMinimumHeight(2 * fontMetrics().lineSpacing() + 12);
    m_aide->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    {
        QPalette p = m_aide->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        m_aide->setPalette(p);
    }
    m_quitter = button(QStringLiteral("Quitter"), "Quitter");
    m_quitter->setMinimumSize(110, 40);
    bottom->addWidget(m_aide, 1);
    bottom->addWidget(m_quitter);
    root->addLayout(bottom);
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
        connect(m_optionBonneReponse[i], &QRadioButton::clicked, this,
                [this, &e, i] { run([&e, i] { e.chooseRightAnswer(i); }); });
    }
    connect(m_checkMarquage, &QCheckBox::toggled, this, [this, &d](bool on) {
        if (!m_drawing) d.CheckMarquage = on;
    });
    connect(m_textAuteur, &QLineEdit::textChanged, this, [this, &d](const QString& t) {
        if (!m_drawing) d.TextAuteur = t.toStdString();
    });
    // Initials typed by the user are remembered for the next run.
    connect(m_textAuteur, &QLineEdit::textEdited, this,
            [this, &e](const QString& t) { e.authorTyped(t.toStdString()); });
    connect(m_textAffNumero, &QLineEdit::returnPressed, this, [this, &e] {
        const std::string typed = m_textAffNumero->text().toStdString();
        run([&e, typed] { e.goToTypedNumber(typed); });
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
    setText(m_labelFichierVide, d.LabelFichierVide);
    m_labelFichierVide->setVisible(!d.LabelFichierVide.empty());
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
    m_command7->setEnabled(d.Command7Enabled);
    setText(m_aide, d.Aide);
    m_drawing = false;
    emit sheetShown();
}

void EditorWindow::start(const std::string& bankName) {
    m_editor->openAtStart(bankName);
    showSheet();
}

void EditorWindow::goToSheet(int number) {
    m_editor->state().NumFiche = number;
    m_editor->readSheet();
    showSheet();
}

bool EditorWindow::showPicture(const std::filesystem::path& file) {
    const QPixmap picture = pictureFile(file);
    if (picture.isNull()) return false;
    m_imageMedia->setPixmap(picture);
    // At its own size, or smaller to stay whole inside the panel.
    placePicture(0);
    return true;
}

void EditorWindow::placePicture(int option) {
    const QPixmap picture = m_imageMedia->pixmap();
    if (picture.isNull()) return;
    m_pictureOption = option;
    const ShownSize shown =
        shownPictureSize(option, picture.width(), picture.height(), m_panel->width(), m_panel->height());
    m_imageMedia->setFixedSize(std::max(1, shown.width), std::max(1, shown.height));
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel grew or shrank: the picture follows, in its size option.
    if (!m_imageMedia->pixmap().isNull()) {
        layout()->activate();
        placePicture(m_pictureOption);
    }
}

void EditorWindow::clearPicture() {
    m_imageMedia->clear();
    m_imageMedia->setFixedSize(1, 1);
}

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
