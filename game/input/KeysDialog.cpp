#include "KeysDialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ControllerHub.h"
#include "QtKeys.h"

namespace vornel {
namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

const char* const kBoxStyle =
    "QPushButton { background: white; border: 2px solid #8a94a6; border-radius: 6px; font-weight: bold; }"
    "QPushButton[waiting=\"true\"] { background: #fff3b0; border-color: #d4a000; }";
const char* const kLightOff =
    "background: #e8ebf2; color: #5a6478; border: 1px solid #c3c9d6; border-radius: 6px;";
const char* const kLightOn =
    "background: #ffd24d; color: #1b1b2f; border: 2px solid #c98a00; border-radius: 6px;";
}  // namespace

KeysDialog::KeysDialog(Dialogs& dialogs, std::filesystem::path settingsFile, QWidget* parent,
                       const std::array<std::string, 3>& names)
    : QDialog(parent),
      m_dialogs(dialogs),
      m_file(std::move(settingsFile)),
      m_logic(readInputSettings(m_file), names, currentKeyboardLayout()) {
    setObjectName("FormTouches");
    setWindowTitle(kKeysDialogTitle);
    setFocusPolicy(Qt::StrongFocus);
    build();
    if (ControllerHub* hub = ControllerHub::current()) {
        for (const ControllerEvent& e : hub->plugged()) m_logic.controllerEvent(e);
        connect(hub, &ControllerHub::controllerEvent, this, &KeysDialog::controllerEvent);
    }
    refresh();
}

void KeysDialog::build() {
    setFixedSize(720, 470);
    QFont base = font();
    base.setPointSize(10);
    setFont(base);

    auto* intro = new QLabel(
        "Cliquez sur une case puis appuyez sur la nouvelle touche. Pour donner une manette ou un buzzer à un "
        "joueur, cliquez sur «\u00A0Choisir\u00A0» puis appuyez sur l'un de ses boutons (A, B, X d'une manette\u00A0: "
        "réponses 1, 2, 3\u00A0; les trois premiers boutons d'un buzzer).",
        this);
    intro->setObjectName("LabelAide");
    intro->setWordWrap(true);
    intro->setGeometry(16, 10, 688, 54);

    const char* heads[] = {"Réponse 1", "Réponse 2", "Réponse 3", "Manette ou buzzer"};
    const int headX[] = {120, 220, 320, 430};
    for (int c = 0; c < 4; ++c) {
        auto* h = new QLabel(heads[c], this);
        h->setGeometry(headX[c], 70, c < 3 ? 92 : 270, 22);
        h->setAlignment(c < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int slot = 0; slot < 3; ++slot) {
        const int y = 98 + slot * 48;
        auto* name = new QLabel(qs(m_logic.playerName(slot)), this);
        name->setObjectName(QString("LabelJoueur_%1").arg(slot));
        QFont f = name->font();
        f.setBold(true);
        // A long name steps its type down to fit its 100 pixels.
        while (f.pointSize() > 7 && QFontMetrics(f).horizontalAdvance(name->text()) > 100)
            f.setPointSize(f.pointSize() - 1);
        name->setFont(f);
        name->setGeometry(16, y, 100, 38);
        for (int v = 1; v <= 3; ++v) {
            auto* box = new QPushButton(this);
            const int i = slot * 3 + v - 1;
            box->setObjectName(QString("TextTouche_%1").arg(i));
            box->setFocusPolicy(Qt::NoFocus);
            box->setStyleSheet(kBoxStyle);
            box->setGeometry(120 + (v - 1) * 100, y, 92, 38);
            connect(box, &QPushButton::clicked, this, [this, slot, v] {
                m_logic.chooseKey(slot, v);
                refresh();
            });
            m_keyBoxes[static_cast<std::size_t>(i)] = box;
        }
        auto* ctl = new QLabel(this);
        ctl->setObjectName(QString("LabelManette_%1").arg(slot));
        ctl->setGeometry(430, y, 150, 38);
        ctl->setWordWrap(true);
        m_controllerNames[static_cast<std::size_t>(slot)] = ctl;
        auto* choose = new QPushButton("Choisir", this);
        choose->setObjectName(QString("CommandManette_%1").arg(slot));
        choose->setFocusPolicy(Qt::NoFocus);
        choose->setGeometry(586, y + 4, 58, 30);
        connect(choose, &QPushButton::clicked, this, [this, slot] {
            m_logic.chooseController(slot);
            refresh();
        });
        m_chooseButtons[static_cast<std::size_t>(slot)] = choose;
        auto* release = new QPushButton("Retirer", this);
        release->setObjectName(QString("CommandRetirer_%1").arg(slot));
        release->setFocusPolicy(Qt::NoFocus);
        release->setGeometry(648, y + 4, 58, 30);
        connect(release, &QPushButton::clicked, this, [this, slot] {
            m_logic.releaseController(slot);
            refresh();
        });
        m_releaseButtons[static_cast<std::size_t>(slot)] = release;
    }
    auto* defaults = new QPushButton("Par défaut", this);
    defaults->setObjectName("CommandDefaut");
    defaults->setFocusPolicy(Qt::NoFocus);
    defaults->setGeometry(120, 244, 292, 32);
    connect(defaults, &QPushButton::clicked, this, [this] {
        m_logic.defaults();
        refresh();
    });

    auto* test = new QGroupBox("Essai des touches et des manettes", this);
    test->setObjectName("FrameEssai");
    test->setGeometry(16, 288, 688, 122);
    for (int slot = 0; slot < 3; ++slot)
        for (int v = 1; v <= 3; ++v) {
            const int i = slot * 3 + v - 1;
            auto* light = new QLabel(QString("J%1 : %2").arg(slot + 1).arg(v), test);
            light->setObjectName(QString("LabelEssai_%1").arg(i));
            light->setAlignment(Qt::AlignCenter);
            light->setGeometry(12 + slot * 226 + (v - 1) * 72, 28, 66, 40);
            light->setStyleSheet(kLightOff);
            m_lights[static_cast<std::size_t>(i)] = light;
        }
    m_litText = new QLabel("Appuyez sur une touche ou un bouton pour l'essayer.", test);
    m_litText->setObjectName("LabelEssai");
    m_litText->setGeometry(12, 78, 664, 30);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("CommandOK");
    ok->setFocusPolicy(Qt::NoFocus);
    ok->setGeometry(488, 422, 104, 36);
    connect(ok, &QPushButton::clicked, this, &KeysDialog::accept);
    auto* cancel = new QPushButton("Annuler", this);
    cancel->setObjectName("CommandAnnuler");
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setGeometry(600, 422, 104, 36);
    connect(cancel, &QPushButton::clicked, this, &KeysDialog::reject);
}

void KeysDialog::refresh() {
    for (int i = 0; i < 9; ++i) {
        QPushButton* box = m_keyBoxes[static_cast<std::size_t>(i)];
        const bool waiting = m_logic.waitingForKey(i / 3, i % 3 + 1);
        box->setText(waiting ? "…" : qs(m_logic.keyText(i / 3, i % 3 + 1)));
        box->setToolTip(waiting ? kPressKeyText : QString());
        if (box->property("waiting").toBool() != waiting) {
            box->setProperty("waiting", waiting);
            box->setStyleSheet(kBoxStyle);  // the style follows the property
        }
    }
    for (int slot = 0; slot < 3; ++slot) {
        m_controllerNames[static_cast<std::size_t>(slot)]->setText(qs(m_logic.controllerText(slot)));
        m_releaseButtons[static_cast<std::size_t>(slot)]->setEnabled(
            m_logic.settings().controllers[static_cast<std::size_t>(slot)].has_value());
    }
    const AnswerKey lit = m_logic.lit();
    for (int i = 0; i < 9; ++i)
        m_lights[static_cast<std::size_t>(i)]->setStyleSheet(
            lit.slot * 3 + lit.value - 1 == i && lit.slot >= 0 ? kLightOn : kLightOff);
    if (!m_logic.litText().empty()) m_litText->setText(qs(m_logic.litText()));
}

void KeysDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_logic.waiting()) {  // gives up choosing a key or a controller
        m_logic.cancel();
        refresh();
        return;
    }
    const KeyPress press = keyPressOf(*event);
    // Shift, Ctrl, Caps Lock... are no answer keys: a key typed with Shift
    // is the key, not Shift.
    const bool modifier = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
                          event->key() == Qt::Key_Alt || event->key() == Qt::Key_AltGr ||
                          event->key() == Qt::Key_Meta || event->key() == Qt::Key_CapsLock ||
                          event->key() == Qt::Key_NumLock || event->key() == Qt::Key_Super_L ||
                          event->key() == Qt::Key_Super_R;
    if (event->key() == Qt::Key_Escape || modifier || (press.scanCode == 0 && press.typed == 0)) {
        QDialog::keyPressEvent(event);
        return;
    }
    const std::string refused = m_logic.keyPressed(press, keyLabelOf(*event));
    refresh();
    if (!refused.empty()) m_dialogs.message(refused, kKeysDialogTitle, MsgButtons::Ok, MsgIcon::Exclamation);
}

void KeysDialog::controllerEvent(const ControllerEvent& e) {
    m_logic.controllerEvent(e);
    refresh();
}

void KeysDialog::accept() {
    if (!writeInputSettings(m_logic.settings(), m_file)) {
        m_dialogs.message("Les touches et les manettes n'ont pas pu être enregistrées dans le fichier " +
                              m_file.filename().string() +
                              "\u00A0: vérifiez que le dossier du programme n'est pas protégé en écriture.",
                          kKeysDialogTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    QDialog::accept();
}

}  // namespace vornel
