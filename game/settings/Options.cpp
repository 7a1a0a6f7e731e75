#include "Options.h"

#include <algorithm>
#include <charconv>

#include "OptionsLock.h"
#include "Text.h"

namespace vornel {

float speedFactorFor(int answerDelay) {
    return 60.0f / static_cast<float>(answerDelay > 0 ? answerDelay : kDelayDefault);
}

int usableDelay(int stored) { return stored < kDelayMin || stored > kDelayMax ? kDelayDefault : stored; }

namespace {
bool sameNameNoCase(const std::string& a, const std::string& b) {
    return toUpperText(trimSpaces(a)) == toUpperText(trimSpaces(b));
}
}  // namespace

Options::Options(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
                           std::filesystem::path programFolder)
    : m_setup(setup), m_options(options), m_values(values), m_services(services),
      m_folder(std::move(programFolder)) {}

std::string Options::masterPassword() const { return readMasterPassword(m_folder / kGameSettingsFile); }

void Options::changed() {
    if (m_view) m_view->refresh();
}

void Options::setDelayEnabled(bool enabled) { m_controls.delayEnabled = enabled; }

// The whole number shown in TextDelaiRep (the box is read-only and always
// holds a value of the bar).
int Options::shownDelay() const {
    int v = 0;
    const std::string& t = m_controls.textDelaiRep;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() ? v : kDelayDefault;
}

void Options::playDing() {
    if (!m_setup.soundOff) m_services.sound.play((m_folder / "ding.wav").lexically_normal().string(), false);
}

void Options::load() {
    if (m_loaded) return;
    m_controls = OptionsControls();
    m_loaded = true;
    auto& c = m_controls;
    // 1-3: the store, the personal selection and the time option.
    m_options = readOptions(m_folder / kOptionsFile);
    for (int i = 0; i < 9; ++i) c.checkThemes[i].ticked = m_options.themeChosen[i];
    const bool limited = m_options.timeMode == 1;
    c.optionAffTexte = limited ? 1 : 0;
    // 4
    if (limited) {
        m_setup.noTimeLimit = false;
        setDelayEnabled(true);
    } else {
        m_setup.noTimeLimit = true;
        m_setup.speedFactor = 6.0f;
        setDelayEnabled(false);
    }
    // 5
    c.checkAmbiance[0] = m_options.noSound;
    c.checkAmbiance[1] = m_options.noMusic;
    // 6: a delay the bar cannot hold (never written by this window) is
    // shown as the initial 60.
    if (limited) {
        const int delay = usableDelay(m_options.answerDelay);
        c.textDelaiRep = std::to_string(delay);
        c.vscrollDelaiRep = delay;
        m_setup.speedFactor = speedFactorFor(delay);
    }
    // 7-13
    m_setup.answerDelay = shownDelay();
    c.textPasse1 = trimSpaces(m_options.password);
    c.textPasse2 = c.textPasse1;
    c.label5 = m_setup.bankName;
    c.checkFileActif = m_values.defaultBankCopy == m_setup.bankName;
    c.checkBonus = m_options.noBonus;
    c.text1 = m_menu ? m_menu->welcomeCaption() : std::string();
    c.checkMessage = m_options.noTips != 0;
    changed();
}

void Options::chooseTimeMode(int index) {
    if (index == 0) {
        m_setup.noTimeLimit = true;
        m_setup.speedFactor = 6.0f;
        setDelayEnabled(false);
    } else {
        m_setup.noTimeLimit = false;
        m_setup.answerDelay = shownDelay();
        m_setup.speedFactor = speedFactorFor(m_setup.answerDelay);
        setDelayEnabled(true);
    }
    changed();
}

void Options::answerDelayChanged(int value) {
    value = std::clamp(value, kDelayMin, kDelayMax);
    m_controls.vscrollDelaiRep = value;
    m_controls.textDelaiRep = std::to_string(value);
    m_setup.speedFactor = speedFactorFor(value);
    m_setup.answerDelay = value;
    changed();
}

void Options::soundOptionToggled(int index) {
    // The music already playing goes on either way.
    if (index == 0) m_setup.soundOff = m_controls.checkAmbiance[0];
    else m_setup.musicOff = m_controls.checkAmbiance[1];
}

void Options::editorButtonOptionToggled() {
    if (m_menu) m_menu->setEditorButtonShown(m_controls.checkEDIT);
}

void Options::chooseBank() {
    if (m_view) m_view->openChooser(*this);
}

bool Options::openChosen(const std::string& name) {
    m_setup.bankName = name;
    m_controls.checkFileActif = sameNameNoCase(name, m_controls.label5);
    m_controls.label5 = name;
    const bool ok = m_menu ? m_menu->bankChosen() : true;
    changed();
    return ok;
}

void Options::saveAndClose() {
    auto& c = m_controls;
    if (m_menu) m_menu->setWelcomeCaption(c.text1);
    // The password.
    if (!c.textPasse1.empty() && c.textPasse2 != c.textPasse1) {
        m_services.dialogs.message(options_text::kMsgPasswordsDiffer, kGameTitle);
        m_values.passwordCopy.clear();
        m_options.password.clear();
    } else if (!c.textPasse1.empty()) {
        m_values.passwordCopy = trimSpaces(c.textPasse1);
        m_options.password = m_values.passwordCopy;
        m_services.dialogs.message(options_text::kMsgProtected, kGameTitle);
        if (m_menu) m_menu->setPasswordBoxShown(true);
    } else {
        m_values.passwordCopy.clear();
        m_options.password.clear();
        if (m_menu) m_menu->setPasswordBoxShown(false);
    }
    playDing();
    // Everything else into the store.
    for (int i = 0; i < 9; ++i) m_options.themeChosen[i] = c.checkThemes[i].ticked;
    m_options.timeMode = static_cast<std::uint8_t>(c.optionAffTexte == 1 ? 1 : 0);
    m_options.noSound = c.checkAmbiance[0];
    m_options.noMusic = c.checkAmbiance[1];
    m_options.noTips = c.checkMessage ? 1 : 0;
    m_options.noBonus = c.checkBonus;
    m_options.welcomeText = c.text1;
    m_options.answerDelay = static_cast<std::int16_t>(std::clamp(shownDelay(), kDelayMin, kDelayMax));
    if (c.checkFileActif) {
        // The store holds 12 characters: a longer name would come back cut
        // and open another bank at the next start.
        const std::string name = trimSpaces(c.label5);
        if (charCount(name) <= kDefaultBankLength) m_options.defaultBank = name;
        else m_services.dialogs.message(options_text::kMsgDefaultTooLong, kGameTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    }
    m_values.defaultBankCopy = m_setup.bankName;
    if (!writeOptions(m_options, m_folder / kOptionsFile))
        m_services.dialogs.message(options_text::kMsgCannotSave, kGameTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    // Unload, back to the main menu.
    m_loaded = false;
    m_controls = OptionsControls();
    OptionsView* view = m_view;
    m_view = nullptr;
    if (view) view->closeWindow();
    if (m_menu) m_menu->optionsClosed();
}

}  // namespace vornel
