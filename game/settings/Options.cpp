#include "Options.h"

#include <algorithm>
#include <charconv>

#include "AnswerTime.h"
#include "MenuChoices.h"
#include "OptionsLock.h"
#include "Text.h"

namespace vornel {

Options::Options(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
                           std::filesystem::path programFolder)
    : m_setup(setup), m_options(options), m_values(values), m_services(services),
      m_folder(std::move(programFolder)) {}

std::string Options::masterPasswordRecord() const {
    return loadMasterPasswordRecord(m_folder / kGameSettingsFile);
}

void Options::changed() {
    if (m_view) m_view->refresh();
}

void Options::setDelayEnabled(bool enabled) { m_controls.delayEnabled = enabled; }

void Options::applyTimeSettings() {
    // The jingle's 31 ticks spread over the answer time; the typing has its
    // own pace, in both modes.
    m_setup.noTimeLimit = m_controls.optionAffTexte != 1;
    m_setup.answerDelay = jingleTickOf(m_controls.answerMs);
    m_setup.speedFactor = typingFactor(static_cast<TypingSpeed>(std::clamp(m_controls.comboVitesse, 0, 2)));
    setDelayEnabled(!m_setup.noTimeLimit);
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
    // 4-7: the answer time and the typing speed, from the settings file or
    // an older store's delay.
    const TimeSettings time = readTimeSettings(m_options, m_folder / kGameSettingsFile);
    c.optionAffTexte = time.limited ? 1 : 0;
    c.answerMs = time.answerMs;
    c.comboVitesse = static_cast<int>(time.speed);
    applyTimeSettings();
    c.checkAmbiance[0] = m_options.noSound;
    c.checkAmbiance[1] = m_options.noMusic;
    // 8-13
    c.textPasse1 = trimSpaces(m_options.password);
    c.textPasse2 = c.textPasse1;
    c.label5 = m_setup.bankName;
    // The bank in use stays until another is chosen: it is always the one
    // the store keeps for the next start.
    c.checkFileActif = true;
    c.checkEDIT = readMenuChoices(m_folder / kGameSettingsFile).editorAllowed;
    c.checkBonus = m_options.noBonus;
    c.text1 = m_menu ? m_menu->welcomeCaption() : std::string();
    c.checkMessage = m_options.noTips != 0;
    m_classOptions = readClassOptions(m_folder / kGameSettingsFile);
    c.textPortClasse = std::to_string(m_classOptions.port);
    c.textJoueursMax = std::to_string(m_classOptions.maxPlayers);
    c.textTempsClasse = std::to_string(m_classOptions.answerSeconds);
    changed();
}

void Options::chooseTimeMode(int index) {
    m_controls.optionAffTexte = index == 1 ? 1 : 0;
    applyTimeSettings();
    changed();
}

void Options::answerTimeChanged(int answerMs) {
    m_controls.answerMs = std::clamp(answerMs, kAnswerTimeMin, kAnswerTimeMax);
    applyTimeSettings();
    changed();
}

void Options::typingSpeedChanged(int index) {
    m_controls.comboVitesse = std::clamp(index, 0, 2);
    applyTimeSettings();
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
    m_controls.checkFileActif = true;
    m_controls.label5 = name;
    const bool ok = m_menu ? m_menu->bankChosen() : true;
    changed();
    return ok;
}

bool Options::clearBestScores() {
    using namespace options_text;
    if (m_services.dialogs.messageWithDefault(kMsgClearScores, kClearScoresTitle, MsgButtons::YesNo,
                                              MsgIcon::Question, MsgResult::No) != MsgResult::Yes)
        return false;
    // The store as it is on disk, with only its table emptied: the other
    // options still wait for the return to the menu. The options kept in
    // memory lose their table too, so that saving them keeps it empty.
    GameOptions stored = readOptions(m_folder / kOptionsFile);
    for (GameOptions* o : {&stored, &m_options}) {
        o->bestName.fill(std::string());
        o->bestScore.fill(0);
    }
    if (!writeOptions(stored, m_folder / kOptionsFile)) {
        m_services.dialogs.message(kMsgCannotSave, kGameTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void Options::saveAndClose() {
    auto& c = m_controls;
    ClassOptions classOptions = m_classOptions;
    const std::string wrong = parseClassOptions(c.textPortClasse, c.textJoueursMax, c.textTempsClasse, classOptions);
    if (!wrong.empty()) {
        m_services.dialogs.message(wrong, options_text::kCaption, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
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
    // The store keeps the time mode and a delay of the same answer time, for
    // older readers; the settings file keeps the time and the speed.
    const TimeSettings time{c.optionAffTexte == 1, c.answerMs, static_cast<TypingSpeed>(std::clamp(c.comboVitesse, 0, 2))};
    storeTimeSettings(time, m_options);
    bool timeWritten = writeTimeSettings(time, m_folder / kGameSettingsFile);
    // The settings file changes only when the class game's values do.
    if (!(classOptions == m_classOptions))
        timeWritten = writeClassOptions(classOptions, m_folder / kGameSettingsFile) && timeWritten;
    m_options.noSound = c.checkAmbiance[0];
    m_options.noMusic = c.checkAmbiance[1];
    m_options.noTips = c.checkMessage ? 1 : 0;
    m_options.noBonus = c.checkBonus;
    m_options.welcomeText = c.text1;
    if (c.checkFileActif) {
        // The store holds 12 characters: a longer name would come back cut
        // and open another bank at the next start.
        const std::string name = trimSpaces(c.label5);
        // A name longer than the store's 12 characters stays through the
        // settings file alone (the menu keeps the bank in use there).
        if (charCount(name) <= kDefaultBankLength) m_options.defaultBank = name;
    }
    m_values.defaultBankCopy = m_setup.bankName;
    if (!writeOptions(m_options, m_folder / kOptionsFile) || !timeWritten)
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
