#include "MainMenu.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "BankFiles.h"
#include "MenuChoices.h"
#include "OptionsLock.h"
#include "PercentText.h"
#include "Preparation.h"
#include "QuestionBank.h"
#include "Text.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;

namespace vornel {

MainMenu::MainMenu(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
                   Options& optionsLogic, MenuView& view, fs::path programFolder)
    : m_setup(setup), m_options(options), m_values(values), m_services(services), m_optionsLogic(optionsLogic),
      m_view(view), m_folder(std::move(programFolder)) {
    m_optionsLogic.setMainMenu(this);
}

MainMenu::~MainMenu() { m_optionsLogic.setMainMenu(nullptr); }

namespace {
std::string inFolder(const fs::path& folder, const char* name) { return (folder / name).lexically_normal().string(); }
}  // namespace

std::string bankCaption(const std::string& bankFile, std::int64_t questions) {
    const std::string name = fs::path(trimSpaces(bankFile)).stem().string();
    std::string count;
    if (questions <= 0) {
        count = "aucune question";
    } else {
        // Thousands apart: 1 200 questions.
        const std::string digits = std::to_string(questions);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) count += "\u00A0";
            count += digits[i];
        }
        count += questions == 1 ? " question" : " questions";
    }
    return std::string(menu_text::kBankPrefix) + name + " \u2014 " + count;
}

fs::path MainMenu::bankPath() const { return m_folder / trimSpaces(m_setup.bankName); }

void MainMenu::load(int screenWidth, int screenHeight) {
    m_values.screenWidth = screenWidth;
    m_values.screenHeight = screenHeight;
    m_view.adapteEcran();
    m_options = readOptions(m_folder / kOptionsFile);
    m_values.defaultBankCopy = trimSpaces(m_options.defaultBank);
    // Banks live in the program folder: a stored name that reaches outside
    // it (a path, "..") is no default bank, as a new bank's name could not
    // be.
    if (!isPlainFileName(m_values.defaultBankCopy)) m_values.defaultBankCopy.clear();
    // A bank chosen earlier in the run stays active. Without any default
    // bank (a store just reset) the delivered bank is used.
    // The bank last used stays, game after game and from one run to the next.
    if (m_setup.bankName.empty()) {
        const std::string kept = trimSpaces(readMenuChoices(m_folder / kGameSettingsFile).bank);
        if (isPlainFileName(kept) && std::filesystem::exists(findFileNoCase(m_folder / kept))) m_setup.bankName = kept;
    }
    if (m_setup.bankName.empty()) m_setup.bankName = m_values.defaultBankCopy;
    if (trimSpaces(m_setup.bankName).empty()) m_setup.bankName = kDefaultBank;
    fillThemeCombo();
    resetFromStoredOptions();
}

void MainMenu::readCatalogue() {
    m_setup.themeNames = vornel::readCatalogue(m_folder / catalogueName(m_setup.bankName));
}

void MainMenu::fillThemeCombo() {
    readCatalogue();
    m_optionsLogic.load();
    auto& boxes = m_optionsLogic.controls().checkThemes;
    m_controls.comboThemes.clear();
    m_controls.comboThemes.push_back({menu_text::kAllThemes, -1});
    m_controls.comboThemes.push_back({menu_text::kPersonalChoice, -1});
    for (int i = 0; i < 9; ++i) {
        if (m_setup.themeNames.exists(i)) m_controls.comboThemes.push_back({m_setup.themeNames.name(i), i});
        else boxes[i].visible = false;
    }
    m_controls.comboIndex = 0;
    m_view.refresh();
    m_optionsLogic.changed();
}

void MainMenu::showThemes() {
    readCatalogue();
    m_optionsLogic.load();
    auto& boxes = m_optionsLogic.controls().checkThemes;
    for (int i = 0; i < 9; ++i) {
        if (m_setup.themeNames.exists(i)) {
            boxes[i].caption = m_setup.themeNames.name(i);
            boxes[i].visible = true;
        } else {
            boxes[i].visible = false;
        }
    }
    m_optionsLogic.changed();
}

bool MainMenu::showQuestionCount() {
    m_values.themeCounts.fill(0);
    m_values.bankSize = 0;
    const auto bank = openBank(bankPath());
    if (bank) {
        // A record whose theme is above 8 is in no theme's count.
        const ThemeCounts counts = countThemes(*bank);
        std::copy(std::begin(counts.perTheme), std::end(counts.perTheme), m_values.themeCounts.begin());
        m_values.bankSize = counts.total;
        closeBank(*bank);
    }
    m_lastBankOpened = bank != nullptr;
    m_controls.labelBanque = bankCaption(m_setup.bankName, m_values.bankSize);
    m_optionsLogic.load();
    auto& c = m_optionsLogic.controls();
    for (int i = 0; i < 9; ++i) c.labelTheme[i] = std::to_string(m_values.themeCounts[i]);
    c.labelTotal = std::to_string(m_values.bankSize);
    m_optionsLogic.changed();
    return bank != nullptr;
}

void MainMenu::resetFromStoredOptions() {
    // 2-3: the stored options, also into the options window.
    m_options = readOptions(m_folder / kOptionsFile);
    m_optionsLogic.load();
    auto& oc = m_optionsLogic.controls();
    for (int i = 0; i < 9; ++i) oc.checkThemes[i].ticked = m_options.themeChosen[i];
    applyPersonalThemes();
    oc.optionAffTexte = m_options.timeMode == 1 ? 1 : 0;
    oc.checkMessage = m_options.noTips != 0;
    oc.checkAmbiance[0] = m_options.noSound;
    oc.checkAmbiance[1] = m_options.noMusic;
    // 4-7
    m_setup.soundOff = m_options.noSound;
    m_setup.musicOff = m_options.noMusic;
    m_values.passwordCopy = m_options.password;
    m_controls.label6 = trimSpaces(m_options.welcomeText);
    oc.text1 = m_controls.label6;
    showBestScores();
    // 8-9, 12, 14: the choices of the last game (or of the last run).
    applyKeptChoices();
    // 10-11
    showQuestionCount();
    if (!m_setup.musicOff) {
        m_services.music.setFile(inFolder(m_folder, "twinp.mid"));
        m_services.music.open();
        m_services.music.play();
    }
    // 13
    m_view.restartScroll();
    m_view.refresh();
    m_optionsLogic.changed();
    // 15: the tips open once, at the start of the run.
    if (m_options.noTips == 0 && !m_values.tipsShown) {
        m_values.tipsShown = true;
        m_view.startTipsTimer();
    }
}

void MainMenu::applyKeptChoices() {
    const MenuChoices kept = readMenuChoices(m_folder / kGameSettingsFile);
    m_applying = true;
    choosePlayerCount(kept.playerCount - 1);
    setCustomQuestionCount(kept.customCount);
    chooseQuestionCount(kept.questionChoice);
    selectKeptTheme();
    m_setup.betMode = kept.betMode;
    m_controls.checkPari = kept.betMode;
    m_controls.checkPariCaption = kept.betMode ? menu_text::kPariOn : menu_text::kPariOff;
    m_controls.checkPariBold = kept.betMode;
    // The names of this run's last game, else those kept from the last run.
    for (int i = 0; i < 3; ++i) {
        const std::string name = trimSpaces(m_setup.playerNames[i]);
        m_controls.textNomJoueur[i].text = name.empty() ? kept.names[i] : name;
    }
    m_controls.commandEditVisible = kept.editorAllowed;
    m_applying = false;
}

void MainMenu::selectKeptTheme() {
    const MenuChoices kept = readMenuChoices(m_folder / kGameSettingsFile);
    int index = m_controls.comboThemes.empty() ? -1 : 0;
    if (kept.themes == MenuChoices::Themes::Personal && m_controls.comboThemes.size() > 1) index = 1;
    if (kept.themes == MenuChoices::Themes::One)
        for (std::size_t e = 2; e < m_controls.comboThemes.size(); ++e)
            if (m_controls.comboThemes[e].theme == kept.theme) index = static_cast<int>(e);
    m_controls.comboIndex = index;
}

void MainMenu::keepChoices() {
    if (m_applying) return;
    MenuChoices c;
    c.playerCount = m_setup.playerCount;
    for (int i = 0; i < 3; ++i) c.names[i] = trimSpaces(m_controls.textNomJoueur[i].text);
    c.questionChoice = m_controls.optNbQuestion;
    c.customCount = m_controls.vscroll1;
    const int entry = m_controls.comboIndex;
    if (entry == 1) c.themes = MenuChoices::Themes::Personal;
    if (entry > 1 && entry < static_cast<int>(m_controls.comboThemes.size())) {
        c.themes = MenuChoices::Themes::One;
        c.theme = m_controls.comboThemes[entry].theme;
    }
    c.betMode = m_setup.betMode;
    c.bank = m_setup.bankName;
    c.editorAllowed = m_controls.commandEditVisible;
    // Kept at best: the game goes on even when the file cannot be written.
    writeMenuChoices(c, m_folder / kGameSettingsFile);
}

void MainMenu::applyPersonalThemes() {
    // Each bank has its own personal selection; a bank without one yet
    // takes every theme.
    auto& boxes = m_optionsLogic.controls().checkThemes;
    m_themesBank = m_setup.bankName;
    const auto kept = readPersonalThemes(m_setup.bankName, m_folder / kGameSettingsFile);
    if (kept)
        for (int i = 0; i < 9; ++i) boxes[i].ticked = (*kept)[i];
    else if (toUpperText(trimSpaces(m_setup.bankName)) != toUpperText(m_values.defaultBankCopy))
        for (int i = 0; i < 9; ++i) boxes[i].ticked = true;
}

void MainMenu::keepPersonalThemes(const std::string& bank) {
    if (trimSpaces(bank).empty()) return;
    std::array<bool, 9> chosen{};
    const auto& boxes = m_optionsLogic.controls().checkThemes;
    for (int i = 0; i < 9; ++i) chosen[i] = boxes[i].ticked;
    writePersonalThemes(bank, chosen, m_folder / kGameSettingsFile);
}

void MainMenu::choosePlayerCount(int index) {
    index = std::clamp(index, 0, 3);
    m_controls.optionNbJoueurs = index;
    m_setup.classMode = index == 3;
    for (int i = 0; i < 3; ++i) m_controls.textNomJoueur[i].visible = i <= index && !m_setup.classMode;
    m_setup.playerCount = m_setup.classMode ? 1 : index + 1;
    keepChoices();
    m_view.refresh();
}

void MainMenu::chooseQuestionCount(int index) {
    index = std::clamp(index, 0, 3);
    m_controls.optNbQuestion = index;
    if (index < 3) {
        m_setup.questionCount = kQuestionCounts[index];
        m_controls.persoEnabled = false;
    } else {
        int n = kCustomMin;
        const auto& t = m_controls.textNBquestPERSO;
        std::from_chars(t.data(), t.data() + t.size(), n);
        m_setup.questionCount = n;
        m_controls.persoEnabled = true;
    }
    keepChoices();
    m_view.refresh();
}

void MainMenu::setCustomQuestionCount(int value) {
    value = std::clamp(value, kCustomMin, kCustomMax);
    m_controls.vscroll1 = value;
    m_controls.textNBquestPERSO = std::to_string(value);
    m_setup.questionCount = value;
    keepChoices();
    m_view.refresh();
}

void MainMenu::bettingToggled() {
    m_setup.betMode = !m_setup.betMode;
    m_controls.checkPari = m_setup.betMode;
    m_controls.checkPariCaption = m_setup.betMode ? menu_text::kPariOn : menu_text::kPariOff;
    m_controls.checkPariBold = m_setup.betMode;
    keepChoices();
    m_view.refresh();
}

void MainMenu::openOptions() {
    if (!m_setup.soundOff) m_services.sound.play(inFolder(m_folder, "ding.wav"), false);
    const std::string entered = trimSpaces(m_controls.textPasse);
    if (!optionsProtected(m_values.passwordCopy)) {
        openOptionsWindow();
        return;
    }
    if (!m_controls.textPasseVisible || entered.empty()) {
        m_controls.textPasseVisible = true;
        m_controls.textPasse.clear();
        m_view.refresh();
        return;
    }
    judgePassword(entered);
}

void MainMenu::passwordEntered() {
    const std::string entered = trimSpaces(m_controls.textPasse);
    if (!optionsProtected(m_values.passwordCopy) || !m_controls.textPasseVisible || entered.empty()) return;
    if (!m_setup.soundOff) m_services.sound.play(inFolder(m_folder, "ding.wav"), false);
    judgePassword(entered);
}

void MainMenu::judgePassword(const std::string& entered) {
    m_controls.textPasse.clear();
    m_view.refresh();
    if (passwordOpens(entered, m_values.passwordCopy, m_optionsLogic.masterPasswordRecord()))
        openOptionsWindow();
    else
        m_services.dialogs.message(options_text::kMsgWrongPassword, kGameTitle);
}

void MainMenu::openOptionsWindow() {
    m_controls.enabled = false;
    m_view.refresh();
    m_optionsLogic.load();
    showThemes();
    showQuestionCount();
    m_view.showOptionsWindow();
}

void MainMenu::deleteWorkingFile() {
    std::error_code ec;
    fs::remove(findFileNoCase(m_folder / kWorkingFile), ec);
}

bool MainMenu::onStartClicked() {
    if (!m_setup.soundOff) m_services.sound.play(inFolder(m_folder, "sword1.wav"), false);
    if (isResetWord(m_controls.textNomJoueur[0].text)) {
        if (resetOptions(m_folder / kOptionsFile)) m_services.dialogs.message(kResetMessage, kGameTitle);
        else m_services.dialogs.message(menu_text::kMsgCannotReset, kGameTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    ThemeSelection selection;
    const int entry = m_controls.comboIndex;
    if (entry == 0) {
        selection = ThemeSelection::all();
    } else if (entry == 1) {
        // The boxes are read loaded: after "Retour" the window is unloaded
        // and loading it again ticks the themes saved in the store.
        m_optionsLogic.load();
        std::array<bool, 9> chosen{};
        for (int t = 0; t < 9; ++t) chosen[t] = m_optionsLogic.controls().checkThemes[t].ticked;
        selection = ThemeSelection::personal(chosen);
    } else if (entry > 1 && entry < static_cast<int>(m_controls.comboThemes.size())) {
        selection = ThemeSelection::one(m_controls.comboThemes[entry].theme);
    }
    m_setup.allThemes = false;
    const auto count = copyEligibleQuestions(bankPath(), m_folder / kWorkingFile, selection);
    if (!count) {
        m_services.dialogs.message(menu_text::kMsgCannotPrepare, kGameTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    if (selection.kind == ThemeSelection::Kind::All) m_setup.allThemes = true;

    // The count is checked before the names.
    if (*count < m_setup.questionCount) {
        m_services.dialogs.message(notEnoughQuestionsText(*count, m_setup.questionCount), kGameTitle);
        deleteWorkingFile();
        return false;
    }
    // A class game has no names here: the pupils give theirs on their phones.
    for (int i = 0; i < (m_setup.classMode ? 0 : m_setup.playerCount); ++i) {
        if (trimSpaces(m_controls.textNomJoueur[i].text).empty()) {
            m_services.dialogs.message(menu_text::kMsgNames, kGameTitle);
            deleteWorkingFile();
            return false;
        }
    }
    for (int i = 0; i < m_setup.playerCount; ++i) m_setup.playerNames[i] = playerNameFor(m_controls.textNomJoueur[i].text);
    keepChoices();
    m_services.music.stop();
    m_view.startGame();
    return true;
}

void MainMenu::setWelcomeCaption(const std::string& text) {
    m_controls.label6 = text;
    m_view.refresh();
}

void MainMenu::setPasswordBoxShown(bool shown) {
    m_controls.textPasseVisible = shown;
    m_controls.textPasse.clear();
    m_view.refresh();
}

std::array<std::string, 3> MainMenu::playerNames() const {
    std::array<std::string, 3> names;
    for (int i = 0; i < 3; ++i) names[i] = toUpperText(trimSpaces(m_controls.textNomJoueur[i].text));
    return names;
}

void MainMenu::setEditorButtonShown(bool shown) {
    m_controls.commandEditVisible = shown;
    keepChoices();
    m_view.refresh();
}

bool MainMenu::bankChosen() {
    // The players' choices and the options window's other settings stay;
    // the personal selection is the new bank's own.
    keepPersonalThemes(m_themesBank);
    showThemes();
    fillThemeCombo();
    selectKeptTheme();
    applyPersonalThemes();
    showQuestionCount();
    keepChoices();
    m_view.refresh();
    m_optionsLogic.changed();
    return m_lastBankOpened;
}

void MainMenu::showBestScores() {
    // A place nobody has taken yet (an emptied table: every game that
    // enters the table has a name) shows nothing.
    for (int i = 0; i < 6; ++i) {
        const bool taken = !trimSpaces(m_options.bestName[i]).empty();
        m_controls.labelNom[i] = taken ? m_options.bestName[i] : std::string();
        m_controls.labelScore[i] = taken ? percentText(m_options.bestScore[i]) : std::string();
    }
}

void MainMenu::optionsClosed() {
    // The personal selection just saved belongs to the bank in use.
    writePersonalThemes(m_setup.bankName, m_options.themeChosen, m_folder / kGameSettingsFile);
    keepChoices();
    // The table may have been emptied in the options window.
    showBestScores();
    m_controls.enabled = true;
    m_view.refresh();
}

}  // namespace vornel
