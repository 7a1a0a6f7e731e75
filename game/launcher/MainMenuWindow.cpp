#include "MainMenuWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

#include "OptionsDialog.h"
#include "MainMenuLayout.h"
#include "PresentationLayer.h"

namespace vornel {
namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qs(const char* s) { return QString::fromUtf8(s); }

QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }
}  // namespace

MainMenuWindow::MainMenuWindow(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
                   Options& optionsLogic, QWidget* parent)
    : QWidget(parent), m_setup(setup), m_values(values), m_services(services), m_optionsLogic(optionsLogic) {
    setObjectName("FormMAIN");
    setWindowTitle(QString::fromUtf8(kGameTitle));
    m_menu = std::make_unique<MainMenu>(setup, options, values, services, optionsLogic, *this);
    build();
    passActivationToOwnedWindows(*this);
    m_presentation = std::make_unique<PresentationLayer>(
        *this, values.presentation, services, setup, options,
        PresentationLayer::WindowTimers{m_timerGIF, m_timerEtoile, m_timerScroll});
}

MainMenuWindow::~MainMenuWindow() {
    if (m_optionsDialog) delete m_optionsDialog.data();
}

void MainMenuWindow::build() {
    resize(kDesignWidth, kDesignHeight);
    QFont base = font();
    base.setPointSize(10);
    setFont(base);

    auto frame = [this](const char* name, const char* title) {
        auto* g = new QGroupBox(qs(title), this);
        g->setObjectName(name);
        QFont f = g->font();
        f.setBold(true);
        g->setFont(f);
        return g;
    };
    auto plain = [](QWidget* w) {
        // Controls in a bold frame keep the regular weight.
        QFont f = w->font();
        f.setBold(false);
        w->setFont(f);
        return w;
    };

    m_label6 = new QLabel(this);
    m_label6->setObjectName("Label6");
    m_label6->setAlignment(Qt::AlignCenter);
    QFont big = m_label6->font();
    big.setPointSize(18);
    big.setBold(true);
    m_label6->setFont(big);

    auto* frame1 = frame("Frame1", menu_text::kFrame1);
    for (int i = 0; i < 4; ++i) {
        m_optionNbJoueurs[i] = new QRadioButton(qs(menu_text::kOptionNbJoueurs[i]), frame1);
        m_optionNbJoueurs[i]->setObjectName(indexed("OptionNbJoueurs", i));
        plain(m_optionNbJoueurs[i]);
        connect(m_optionNbJoueurs[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) m_menu->choosePlayerCount(i);
        });
    }
    auto* label1 = new QLabel(qs(menu_text::kLabel1), frame1);
    label1->setObjectName("Label1");
    plain(label1);
    for (int i = 0; i < 3; ++i) {
        m_textNomJoueur[i] = new QLineEdit(frame1);
        m_textNomJoueur[i]->setObjectName(indexed("TextNomJoueur", i));
        m_textNomJoueur[i]->setMaxLength(kNameLength);
        plain(m_textNomJoueur[i]);
        connect(m_textNomJoueur[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            m_menu->controls().textNomJoueur[i].text = t.toStdString();
        });
    }

    auto* frame2 = frame("Frame2", menu_text::kFrame2);
    for (int i = 0; i < 4; ++i) {
        m_optNbQuestion[i] = new QRadioButton(qs(menu_text::kOptNbQuestion[i]), frame2);
        m_optNbQuestion[i]->setObjectName(indexed("OptNbQUESTION", i));
        plain(m_optNbQuestion[i]);
        connect(m_optNbQuestion[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) m_menu->chooseQuestionCount(i);
        });
    }
    m_textNBquestPERSO = new QLineEdit(frame2);
    m_textNBquestPERSO->setObjectName("TextNBquestPERSO");
    m_textNBquestPERSO->setReadOnly(true);
    m_textNBquestPERSO->setMaxLength(3);
    m_textNBquestPERSO->setAlignment(Qt::AlignCenter);
    plain(m_textNBquestPERSO);
    m_vscroll1 = new QScrollBar(Qt::Vertical, frame2);
    m_vscroll1->setObjectName("VScroll1");
    m_vscroll1->setRange(kCustomMin, kCustomMax);
    m_vscroll1->setSingleStep(kCustomSmallStep);
    m_vscroll1->setPageStep(kCustomLargeStep);
    connect(m_vscroll1, &QScrollBar::valueChanged, this, [this](int v) { m_menu->setCustomQuestionCount(v); });

    auto* label2 = new QLabel(qs(menu_text::kLabel2), this);
    label2->setObjectName("Label2");
    QFont bold = label2->font();
    bold.setBold(true);
    label2->setFont(bold);
    m_comboThemes = new QComboBox(this);
    m_comboThemes->setObjectName("ComboThemes");
    m_comboThemes->setToolTip(qs(menu_text::kComboTip));
    connect(m_comboThemes, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_menu->controls().comboIndex = i; });
    m_checkPari = new QCheckBox(qs(menu_text::kPariOff), this);
    m_checkPari->setObjectName("CheckPari");
    connect(m_checkPari, &QCheckBox::clicked, this, [this] { m_menu->bettingToggled(); });
    // The bank in use, under the game's choices; a long name goes on two lines.
    m_labelBanque = new QLabel(this);
    m_labelBanque->setObjectName("LabelBanque");
    m_labelBanque->setWordWrap(true);
    m_labelBanque->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* frame3 = frame("Frame3", menu_text::kFrame3);
    QFont mono("DejaVu Sans Mono");
    mono.setPointSize(11);
    for (int i = 0; i < 6; ++i) {
        m_labelNom[i] = new QLabel(frame3);
        m_labelNom[i]->setObjectName(indexed("LabelNom", i));
        m_labelNom[i]->setFont(mono);
        m_labelScore[i] = new QLabel(frame3);
        m_labelScore[i]->setObjectName(indexed("LabelScore", i));
        m_labelScore[i]->setFont(mono);
        m_labelScore[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    m_commandRUN = new QPushButton(qs(menu_text::kCommandRUN), this);
    m_commandRUN->setObjectName("CommandRUN");
    QFont runFont = m_commandRUN->font();
    runFont.setBold(true);
    runFont.setPointSize(11);
    m_commandRUN->setFont(runFont);
    connect(m_commandRUN, &QPushButton::clicked, this, [this] { m_menu->onStartClicked(); });

    m_commandOptions = new QPushButton(qs(menu_text::kCommandOptions), this);
    m_commandOptions->setObjectName("CommandOptions");
    connect(m_commandOptions, &QPushButton::clicked, this, [this] {
        m_menu->openOptions();
        // The box just shown (or left empty) is where the password goes.
        if (m_textPasse->isVisible() && m_textPasse->text().isEmpty()) m_textPasse->setFocus();
    });

    m_labelPasse = new QLabel(qs(menu_text::kLabelPasse), this);
    m_labelPasse->setObjectName("LabelPasse");
    m_labelPasse->hide();
    m_textPasse = new QLineEdit(this);
    m_textPasse->setObjectName("TextPasse");
    makePasswordBox(*m_textPasse);
    m_textPasse->hide();
    m_labelPasse->setBuddy(m_textPasse);
    connect(m_textPasse, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_menu->controls().textPasse = t.toStdString(); });
    // Judged once typed: on Enter or when the box is left, never at each key.
    connect(m_textPasse, &QLineEdit::editingFinished, this, [this] { m_menu->passwordEntered(); });

    m_commandEdit = new QPushButton(qs(menu_text::kCommandEdit), this);
    m_commandEdit->setObjectName("CommandEdit");
    m_commandEdit->hide();

    placeControls(1.0, 1.0);
    m_built = true;
}

void MainMenuWindow::placeControls(double xScale, double yScale) {
    for (const auto& p : mainMenuLayout()) {
        auto* w = findChild<QWidget*>(QString::fromUtf8(p.name));
        if (!w) continue;
        const bool inFrame = p.parent != nullptr;
        const double left = inFrame ? p.left : p.left * xScale;
        const double top = inFrame ? p.top : p.top * yScale;
        w->setGeometry(static_cast<int>(std::lround(left / kTwipsPerPixel)),
                       static_cast<int>(std::lround(top / kTwipsPerPixel)), p.width / kTwipsPerPixel,
                       p.height / kTwipsPerPixel);
    }
}

void MainMenuWindow::load(int screenWidth, int screenHeight) { m_menu->load(screenWidth, screenHeight); }

void MainMenuWindow::refresh() {
    if (!m_built) return;
    const auto& c = m_menu->controls();
    setEnabled(c.enabled);
    m_label6->setText(qs(c.label6));
    for (int i = 0; i < 4; ++i) {
        QSignalBlocker b(m_optionNbJoueurs[i]);
        m_optionNbJoueurs[i]->setChecked(c.optionNbJoueurs == i);
    }
    for (int i = 0; i < 3; ++i) {
        QSignalBlocker b(m_textNomJoueur[i]);
        if (m_textNomJoueur[i]->text() != qs(c.textNomJoueur[i].text)) m_textNomJoueur[i]->setText(qs(c.textNomJoueur[i].text));
        m_textNomJoueur[i]->setVisible(c.textNomJoueur[i].visible);
    }
    for (int i = 0; i < 4; ++i) {
        QSignalBlocker b(m_optNbQuestion[i]);
        m_optNbQuestion[i]->setChecked(c.optNbQuestion == i);
    }
    m_textNBquestPERSO->setText(qs(c.textNBquestPERSO));
    m_textNBquestPERSO->setEnabled(c.persoEnabled);
    {
        QSignalBlocker b(m_vscroll1);
        m_vscroll1->setValue(c.vscroll1);
        m_vscroll1->setEnabled(c.persoEnabled);
    }
    {
        QSignalBlocker b(m_comboThemes);
        bool same = m_comboThemes->count() == static_cast<int>(c.comboThemes.size());
        for (int i = 0; same && i < m_comboThemes->count(); ++i)
            same = m_comboThemes->itemText(i) == qs(c.comboThemes[i].text);
        if (!same) {
            m_comboThemes->clear();
            for (const auto& e : c.comboThemes) m_comboThemes->addItem(qs(e.text), e.theme);
        }
        m_comboThemes->setCurrentIndex(c.comboIndex);
    }
    {
        QSignalBlocker b(m_checkPari);
        m_checkPari->setChecked(c.checkPari);
        m_checkPari->setText(qs(c.checkPariCaption));
        QFont f = m_checkPari->font();
        f.setBold(c.checkPariBold);
        m_checkPari->setFont(f);
    }
    m_labelBanque->setText(qs(c.labelBanque));
    for (int i = 0; i < 6; ++i) {
        m_labelNom[i]->setText(qs(c.labelNom[i]));
        m_labelScore[i]->setText(qs(c.labelScore[i]));
    }
    {
        QSignalBlocker b(m_textPasse);
        if (m_textPasse->text() != qs(c.textPasse)) m_textPasse->setText(qs(c.textPasse));
        m_textPasse->setVisible(c.textPasseVisible);
        m_labelPasse->setVisible(c.textPasseVisible);
    }
    m_commandEdit->setVisible(c.commandEditVisible);
}

void MainMenuWindow::adapteEcran() {
    m_presentation->adapteEcran(m_values.screenWidth, m_values.screenHeight);
}

void MainMenuWindow::showOptionsWindow() {
    if (!m_optionsDialog) m_optionsDialog = new OptionsDialog(m_optionsLogic, m_services.dialogs, this);
    // A dialog of the menu, which is disabled: the dialog itself is not.
    m_optionsDialog->setEnabled(true);
    m_optionsDialog->refresh();
    m_optionsDialog->show();
    m_optionsDialog->raise();
    m_optionsDialog->activateWindow();
}

void MainMenuWindow::restartScroll() { m_presentation->restartScroll(); }

void MainMenuWindow::startTipsTimer() { m_presentation->startTipsTimer(); }

void MainMenuWindow::startGame() { emit gameRequested(); }

}  // namespace vornel
