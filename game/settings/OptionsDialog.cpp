/*
 * Builds the options window out of Qt widgets at fixed positions and wires each control so that a
 * user's edit either writes straight into the logic's OptionsControls or calls one of its event
 * methods. refresh repaints every control from those values. The constructor builds the widgets
 * first, then registers the window as the logic's view, then fills it. Writes coming from the
 * logic go through signal blockers, so they never come back as edits. Every close passes through
 * the logic: closeWindow marks a close the logic asked for, and any other close first saves
 * through saveAndClose.
 */
#include "OptionsDialog.h"

#include <cmath>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSignalBlocker>

#include "AnswerTime.h"
#include "BankFiles.h"
#include "KeysDialog.h"
#include "BankChooserDialog.h"
#include "PlatformQt.h"

namespace vornel {
namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qs(const char* s) { return QString::fromUtf8(s); }
// The window's decorative picture, in the program folder.
constexpr const char* kOptionsPicture = "fondoptions.jpg";

// Makes the `_i` objectNames, such as "CheckThemes_3" for index 3.
QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

// Sets the objectName and returns the same pointer with its own type, so a widget is created,
// named and stored in one expression.
template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Ticks a box from the logic's values with its signals blocked, so neither toggled nor clicked
// fires and nothing is written back or forwarded as a user edit.
void setChecked(QCheckBox* box, bool on) {
    QSignalBlocker b(box);
    box->setChecked(on);
}

// Same for a line edit, and the text is replaced only when it differs, because setText moves the
// cursor to the end and clears the box's undo history while the user may be typing in it.
void setText(QLineEdit* edit, const std::string& text) {
    QSignalBlocker b(edit);
    if (edit->text() != qs(text)) edit->setText(qs(text));
}
}  // namespace

void makePasswordBox(QLineEdit& box) {
    // The platform's own mask is a bullet; the game shows stars. The echo
    // mode comes after the style so that the box takes the star at once.
    box.setStyleSheet("lineedit-password-character: 42");  // lint-texte: non
    box.setEchoMode(QLineEdit::Password);
}

OptionsDialog::OptionsDialog(Options& logic, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_logic(logic), m_dialogs(dialogs) {
    setObjectName("FormOPTIONS");
    setWindowTitle(qs(options_text::kCaption));
    // The window frees itself once closed; the destructor then unregisters it from the logic.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // The order matters: refresh reads every widget pointer, so the controls must exist before the
    // logic can reach this view.
    build();
    m_logic.setView(this);
    refresh();
}

// Unregisters only when the logic still points at this window, so a newer window already
// registered as the view is left alone.
OptionsDialog::~OptionsDialog() {
    if (m_logic.view() == this) m_logic.setView(nullptr);
}

void OptionsDialog::build() {
    // Every QRect below is laid out against this fixed 860 by 684 size; the class frame, for one,
    // ends at 612 + 62 = 674.
    setFixedSize(860, 684);
    QFont base = font();
    base.setPointSize(10);
    setFont(base);
    using namespace options_text;

    // Group boxes get bold titles; since children take their parent's font, the regular lambda
    // turns each child back to a plain weight.
    auto frame = [this](const char* name, const char* title, QRect r) {
        auto* g = named(new QGroupBox(qs(title), this), name);
        QFont f = g->font();
        f.setBold(true);
        g->setFont(f);
        g->setGeometry(r);
        return g;
    };
    auto regular = [](QWidget* w) {
        QFont f = w->font();
        f.setBold(false);
        w->setFont(f);
    };
    auto wrapped = [&](QWidget* parent, const char* name, const char* text, QRect r) {
        auto* l = named(new QLabel(qs(text), parent), name);
        l->setWordWrap(true);
        l->setGeometry(r);
        regular(l);
        return l;
    };

    // The decorative picture, behind every control (nothing when the
    // picture is missing).
    auto* image1 = named(new QLabel(this), "Image1");
    // The picture is created before the other widgets, so every later widget stacks above it; it
    // covers the whole window and lets mouse clicks through to what lies beneath.
    image1->setGeometry(rect());
    image1->setScaledContents(true);
    image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    image1->setPixmap(pictureFile(findFileNoCase(kOptionsPicture)));

    auto* label2 = named(new QLabel(qs(kLabel2), this), "Label2");
    label2->setAlignment(Qt::AlignCenter);
    QFont title = label2->font();
    title.setPointSize(15);
    title.setBold(true);
    label2->setFont(title);
    label2->setGeometry(0, 8, 860, 34);

    // Themes of the personal selection and their counts.
    auto* frame1 = frame("Frame1", kFrame1, QRect(16, 48, 410, 324));
    // One row per theme, 28 pixels apart, so row 8 sits at y 28 + 224 = 252 and the total line
    // fits at 288. A tick goes straight into the controls with no logic event; the counts change
    // only through refresh.
    for (int i = 0; i < 9; ++i) {
        m_checkThemes[i] = named(new QCheckBox(frame1), indexed("CheckThemes", i));
        m_checkThemes[i]->setGeometry(16, 28 + 28 * i, 300, 26);
        regular(m_checkThemes[i]);
        connect(m_checkThemes[i], &QCheckBox::toggled, this,
                [this, i](bool on) { m_logic.controls().checkThemes[i].ticked = on; });
        m_labelTheme[i] = named(new QLabel(frame1), indexed("LabelTheme", i));
        m_labelTheme[i]->setGeometry(322, 28 + 28 * i, 70, 26);
        m_labelTheme[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        regular(m_labelTheme[i]);
    }
    auto* totalTitle = named(new QLabel(qs(kTotalTitle), frame1), "LabelTotalTitre");
    totalTitle->setGeometry(16, 288, 300, 26);
    m_labelTotal = named(new QLabel(frame1), "LabelTotal");
    m_labelTotal->setGeometry(322, 288, 70, 26);
    m_labelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Answer time.
    auto* frame3 = frame("Frame3", kFrame3, QRect(440, 48, 404, 182));
    for (int i = 0; i < 2; ++i) {
        m_optionAffTexte[i] = named(new QRadioButton(qs(kOptionAffTexte[i]), frame3), indexed("OptionAffTexte", i));
        m_optionAffTexte[i]->setGeometry(16, 30 + 34 * i, 240, 26);
        regular(m_optionAffTexte[i]);
        // Focus on a time option is caught in eventFilter and becomes a chooseTimeMode call.
        m_optionAffTexte[i]->installEventFilter(this);
        connect(m_optionAffTexte[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button turned on writes the mode; the other button's toggled(false) is
            // ignored.
            if (on) m_logic.controls().optionAffTexte = i;
        });
    }
    // The answer time in seconds, typed or stepped by one second (the up
    // arrow gives more time).
    m_textDelaiRep = named(new QDoubleSpinBox(frame3), "TextDelaiRep");
    // The French locale makes the box read and show a comma as decimal separator, as in "12,5 s";
    // the range is the answer-time limits in milliseconds turned into seconds.
    m_textDelaiRep->setLocale(QLocale(QLocale::French, QLocale::France));
    m_textDelaiRep->setDecimals(1);
    m_textDelaiRep->setRange(kAnswerTimeMin / 1000.0, kAnswerTimeMax / 1000.0);
    m_textDelaiRep->setSingleStep(1.0);
    m_textDelaiRep->setSuffix(qs(kSecondsSuffix));
    m_textDelaiRep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textDelaiRep->setGeometry(200, 62, 110, 28);
    regular(m_textDelaiRep);
    connect(m_textDelaiRep, &QDoubleSpinBox::valueChanged, this,
            [this](double seconds) { m_logic.answerTimeChanged(static_cast<int>(std::lround(seconds * 1000))); });
    auto* labelVitesse = named(new QLabel(qs(kLabelVitesse), frame3), "LabelVitesse");
    labelVitesse->setGeometry(16, 100, 180, 26);
    m_comboVitesse = named(new QComboBox(frame3), "ComboVitesse");
    for (const char* speed : kComboVitesse) m_comboVitesse->addItem(qs(speed));
    m_comboVitesse->setGeometry(200, 98, 140, 30);
    // Index 0 slow, 1 normal, 2 fast; refresh sets the index with signals blocked, so only a
    // user's choice reaches typingSpeedChanged.
    connect(m_comboVitesse, &QComboBox::currentIndexChanged, this, [this](int i) { m_logic.typingSpeedChanged(i); });
    wrapped(frame3, "Label7", kLabel7, QRect(16, 134, 372, 42));

    // Sound, music, tips.
    auto* frame2 = frame("Frame2", kFrame2, QRect(440, 238, 404, 164));
    for (int i = 0; i < 2; ++i) {
        m_checkAmbiance[i] = named(new QCheckBox(qs(kCheckAmbiance[i]), frame2), indexed("CheckAmbiance", i));
        m_checkAmbiance[i]->setGeometry(16, 28 + 30 * i, 360, 26);
        regular(m_checkAmbiance[i]);
        // Here clicked is used instead of toggled, and the value is stored before
        // soundOptionToggled(i) runs, so the logic reads the new state.
        connect(m_checkAmbiance[i], &QCheckBox::clicked, this, [this, i](bool on) {
            m_logic.controls().checkAmbiance[i] = on;
            m_logic.soundOptionToggled(i);
        });
    }
    m_checkAmbiance[1]->setToolTip(qs(kMusicTip));
    m_checkMessage = named(new QCheckBox(qs(kCheckMessage), frame2), "CheckMessage");
    m_checkMessage->setGeometry(16, 88, 360, 26);
    regular(m_checkMessage);
    connect(m_checkMessage, &QCheckBox::toggled, this, [this](bool on) { m_logic.controls().checkMessage = on; });
    wrapped(frame2, "Label1", kLabel1, QRect(16, 116, 372, 42));

    m_checkBonus = named(new QCheckBox(qs(kCheckBonus), this), "CheckBonus");
    m_checkBonus->setGeometry(32, 380, 180, 26);
    connect(m_checkBonus, &QCheckBox::toggled, this, [this](bool on) { m_logic.controls().checkBonus = on; });
    m_checkEDIT = named(new QCheckBox(qs(kCheckEDIT), this), "CheckEDIT");
    m_checkEDIT->setGeometry(32, 412, 590, 26);
    // As with the sound boxes, the value is stored before editorButtonOptionToggled runs.
    connect(m_checkEDIT, &QCheckBox::clicked, this, [this](bool on) {
        m_logic.controls().checkEDIT = on;
        m_logic.editorButtonOptionToggled();
    });

    // The bank.
    auto* frame5 = frame("Frame5", kFrame5, QRect(440, 450, 404, 92));
    m_label5 = named(new QLabel(frame5), "Label5");
    m_label5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_label5->setGeometry(16, 26, 200, 26);
    regular(m_label5);
    m_checkFileActif = named(new QCheckBox(qs(kCheckFileActif), frame5), "CheckFileActif");
    m_checkFileActif->setGeometry(16, 58, 200, 26);
    regular(m_checkFileActif);
    // The bank chosen stays until another is chosen: the box has nothing
    // left to decide, a line says so in its place.
    m_checkFileActif->hide();
    wrapped(frame5, "LabelBanqueGardee", kLabelBankStays, QRect(16, 54, 204, 34));
    // The hidden box stays connected and refreshed, so its value still travels through
    // OptionsControls.
    connect(m_checkFileActif, &QCheckBox::toggled, this, [this](bool on) { m_logic.controls().checkFileActif = on; });
    m_boutFile = named(new QPushButton(qs(kBoutFile), frame5), "BoutFile");
    m_boutFile->setGeometry(226, 34, 164, 36);
    regular(m_boutFile);
    // With autoDefault off, a button that has the focus does not take over Enter, which stays with
    // CommandQuit.
    m_boutFile->setAutoDefault(false);
    connect(m_boutFile, &QPushButton::clicked, this, [this] { m_logic.chooseBank(); });

    // The password.
    auto* frame4 = frame("Frame4", kFrame4, QRect(16, 450, 410, 92));
    auto* label3 = named(new QLabel(qs(kLabel3), frame4), "Label3");
    label3->setGeometry(16, 26, 130, 26);
    regular(label3);
    auto* label4 = named(new QLabel(qs(kLabel4), frame4), "Label4");
    label4->setGeometry(16, 58, 130, 26);
    regular(label4);
    m_textPasse1 = named(new QLineEdit(frame4), "TextPasse1");
    m_textPasse2 = named(new QLineEdit(frame4), "TextPasse2");
    m_textPasse1->setGeometry(150, 26, 150, 26);
    m_textPasse2->setGeometry(150, 58, 150, 26);
    // Both boxes mask with stars and hold at most kPasswordLength characters; each edit is copied
    // to its own string, and nothing in this file compares the two.
    for (auto* t : {m_textPasse1, m_textPasse2}) {
        makePasswordBox(*t);
        t->setMaxLength(kPasswordLength);
        regular(t);
    }
    connect(m_textPasse1, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_logic.controls().textPasse1 = t.toStdString(); });
    connect(m_textPasse2, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_logic.controls().textPasse2 = t.toStdString(); });

    // The welcome message and the way back.
    auto* label6 = named(new QLabel(qs(kLabel6), this), "Label6");
    label6->setGeometry(16, 552, 600, 22);
    // The players' keys, gamepads and buzzers (their own window).
    auto* touches = named(new QPushButton("Touches et manettes", this), "CommandTouches");
    touches->setGeometry(630, 408, 214, 34);
    connect(touches, &QPushButton::clicked, this, [this] {
        // Each click makes a new keys window parented here, given the game settings file and the
        // player names; open() returns at once, shows it window-modal, and the window deletes
        // itself when closed.
        auto* keys = new KeysDialog(m_dialogs, kGameSettingsFile, this, m_logic.playerNames());
        keys->setAttribute(Qt::WA_DeleteOnClose);
        keys->open();
    });
    // Empties the best-score table of the main menu, after a question.
    auto* effacerScores = named(new QPushButton(qs(kCommandEffacerScores), this), "CommandEffacerScores");
    effacerScores->setGeometry(212, 378, 214, 30);
    effacerScores->setAutoDefault(false);
    connect(effacerScores, &QPushButton::clicked, this, [this] { m_logic.clearBestScores(); });
    m_text1 = named(new QLineEdit(this), "Text1");
    // The welcome message is capped at kWelcomeLength (66) characters as typed.
    m_text1->setMaxLength(kWelcomeLength);
    m_text1->setGeometry(16, 576, 600, 28);
    connect(m_text1, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_logic.controls().text1 = t.toStdString(); });
    m_commandQuit = named(new QPushButton(qs(kCommandQuit), this), "CommandQuit");
    m_commandQuit->setGeometry(630, 558, 214, 46);
    QFont bold = m_commandQuit->font();
    bold.setBold(true);
    m_commandQuit->setFont(bold);
    // As the default button, CommandQuit takes Enter; both the button and a close from the frame
    // end in saveAndClose.
    m_commandQuit->setDefault(true);
    connect(m_commandQuit, &QPushButton::clicked, this, [this] { m_logic.saveAndClose(); });

    buildClassFrame();
    // Tab order starts on the theme boxes, not on the time options (their
    // focus is an event of its own).
    m_checkThemes[0]->setFocus();
    // Set last, so refresh works only on a fully built window.
    m_built = true;
}

void OptionsDialog::buildClassFrame() {
    // The class game: its port, its maximum of pupils and its answer time,
    // checked when the window is left.
    using namespace options_text;
    auto* frame6 = named(new QGroupBox(qs(kFrame6), this), "Frame6");
    QFont f = frame6->font();
    f.setBold(true);
    frame6->setFont(f);
    frame6->setGeometry(16, 612, 828, 62);
    struct Field {
        const char* label;
        const char* labelName;
        const char* boxName;
        // A reference to the member pointer, so the loop stores each new line edit into
        // m_textPortClasse, m_textJoueursMax or m_textTempsClasse.
        QLineEdit*& box;
        // A pointer to the OptionsControls string that this box's edits are written into.
        std::string OptionsControls::*value;
        int x, labelWidth;
    };
    const Field fields[] = {
        {kLabelPortClasse, "LabelPortClasse", "TextPortClasse", m_textPortClasse, &OptionsControls::textPortClasse,
         16, 50},
        {kLabelJoueursMax, "LabelJoueursMax", "TextJoueursMax", m_textJoueursMax, &OptionsControls::textJoueursMax,
         176, 120},
        {kLabelTempsClasse, "LabelTempsClasse", "TextTempsClasse", m_textTempsClasse,
         &OptionsControls::textTempsClasse, 400, 330},
    };
    for (const Field& field : fields) {
        auto* label = named(new QLabel(qs(field.label), frame6), field.labelName);
        label->setGeometry(field.x, 26, field.labelWidth, 26);
        QFont regular = label->font();
        regular.setBold(false);
        label->setFont(regular);
        field.box = named(new QLineEdit(frame6), field.boxName);
        // Each box sits 4 pixels after its label: 16+50+4 = 70, 176+120+4 = 300 and 400+330+4 =
        // 734, so the last box ends at 804, inside the 828-wide frame.
        field.box->setGeometry(field.x + field.labelWidth + 4, 26, 70, 26);
        field.box->setFont(regular);
        // Six characters and no validator: the text is stored exactly as typed.
        field.box->setMaxLength(6);
        field.box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(field.box, &QLineEdit::textChanged, this,
                [this, value = field.value](const QString& t) { m_logic.controls().*value = t.toStdString(); });
    }
}

void OptionsDialog::refresh() {
    if (!m_built) return;
    const auto& c = m_logic.controls();
    for (int i = 0; i < 9; ++i) {
        m_checkThemes[i]->setText(qs(c.checkThemes[i].caption));
        setChecked(m_checkThemes[i], c.checkThemes[i].ticked);
        // A theme box hidden by the logic hides its count too, in the lines below.
        m_checkThemes[i]->setVisible(c.checkThemes[i].visible);
        m_labelTheme[i]->setText(qs(c.labelTheme[i]));
        // A count without its theme box would stand alone.
        m_labelTheme[i]->setVisible(c.checkThemes[i].visible);
    }
    m_labelTotal->setText(qs(c.labelTotal));
    // Both radios are set under blockers, so no toggled signal writes optionAffTexte back.
    for (int i = 0; i < 2; ++i) {
        QSignalBlocker b(m_optionAffTexte[i]);
        m_optionAffTexte[i]->setChecked(c.optionAffTexte == i);
    }
    {
        // The box shows tenths: an older store's 1.86 s stays 1.86 s until
        // the time is changed here.
        QSignalBlocker b(m_textDelaiRep);
        // The box and the logic are compared in tenths of a second. For example, answerMs 20000
        // against a box showing 20.0 gives 200 == 200, so the box is left alone; answerMs 25000
        // gives 250 against 200, so the box is set to 25.0.
        if (std::lround(m_textDelaiRep->value() * 1000) / 100 != c.answerMs / 100)
            m_textDelaiRep->setValue(c.answerMs / 1000.0);
        // The delay box is usable only when the logic says so, whatever mode is shown.
        m_textDelaiRep->setEnabled(c.delayEnabled);
        QSignalBlocker v(m_comboVitesse);
        m_comboVitesse->setCurrentIndex(c.comboVitesse);
    }
    for (int i = 0; i < 2; ++i) setChecked(m_checkAmbiance[i], c.checkAmbiance[i]);
    setChecked(m_checkMessage, c.checkMessage);
    setChecked(m_checkBonus, c.checkBonus);
    setChecked(m_checkEDIT, c.checkEDIT);
    m_label5->setText(qs(c.label5));
    setChecked(m_checkFileActif, c.checkFileActif);
    setText(m_textPasse1, c.textPasse1);
    setText(m_textPasse2, c.textPasse2);
    setText(m_text1, c.text1);
    setText(m_textPortClasse, c.textPortClasse);
    setText(m_textJoueursMax, c.textJoueursMax);
    setText(m_textTempsClasse, c.textTempsClasse);
}

void OptionsDialog::closeWindow() {
    m_closing = true;
    close();
}

// The bank chooser opens as a child of this window, reporting to the caller the logic gave.
void OptionsDialog::openChooser(BankChooserCaller& caller) { BankChooserDialog::open(caller, m_dialogs, this); }

// Filters only the two time radios this file installs it on, and always passes the event on to the
// base class.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // A time option taking the focus (not the window coming back to the
    // front with the focus where it was).
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        for (int i = 0; i < 2; ++i)
            if (watched == m_optionAffTexte[i]) m_logic.chooseTimeMode(i);
    }
    return QDialog::eventFilter(watched, event);
}

// A close asked for by closeWindow (m_closing) or made after the logic has dropped this view is
// accepted at once.
void OptionsDialog::closeEvent(QCloseEvent* event) {
    // Closed from its frame: there is no cancel, the window returns to the
    // main menu as its button does.
    if (!m_closing && m_logic.view() == this) {
        // Afterwards, a logic still pointing at this window means the values were refused; the
        // close is then ignored.
        m_logic.saveAndClose();
        // A wrong value refused: the window stays open.
        if (m_logic.view() == this)
            event->ignore();
        else
            event->accept();
        return;
    }
    event->accept();
}

}  // namespace vornel
