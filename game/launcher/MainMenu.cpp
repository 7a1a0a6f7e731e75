#include "MainMenu.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "BankFiles.h"
#include "OptionsLock.h"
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
    m_optionsLogic.load();
    auto& c = m_optionsLogic.controls();
    for (int i = 0; i < 9; ++i) c.labelTheme[i] = std::to_string(m_values.themeCounts[i]);
    c.labelTotal = std::to_string(m_values.bankSize);
    m_optionsLogic.changed();
    return bank != nullptr;
}

void MainMenu::resetFromStoredOptions() {
    // 1
    if (m_controls.vscroll1 != kCustomMin) setCustomQuestionCount(kCustomMin);
    // 2-3: the stored options, also into the options window.
    m_options = readOptions(m_folder / kOptionsFile);
    m_optionsLogic.load();
    auto& oc = m_optionsLogic.controls();
    for (int i = 0; i < 9; ++i) oc.checkThemes[i].ticked = m_options.themeChosen[i];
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
    for (int i = 0; i < 6; ++i) {
        m_controls.labelNom[i] = m_options.bestName[i];
        m_controls.labelScore[i] = std::to_string(m_options.bestScore[i]) + " %";
    }
    // 8-9, with the option buttons kept in step with the values.
    m_controls.comboIndex = m_controls.comboThemes.empty() ? -1 : 0;
    m_setup.questionCount = 50;
    m_controls.optNbQuestion = 1;
    m_controls.persoEnabled = false;
    choosePlayerCount(0);
    // 10-11
    showQuestionCount();
    if (!m_setup.musicOff) {
        m_services.music.setFile(inFolder(m_folder, "twinp.mid"));
        m_services.music.open();
        m_services.music.play();
    }
    // 12, with the toggle kept in step.
    m_setup.betMode = false;
    m_controls.checkPari = false;
    m_controls.checkPariCaption = menu_text::kPariOff;
    m_controls.checkPariBold = false;
    // 13-14
    m_view.restartScroll();
    for (int i = 0; i < 3; ++i) m_controls.textNomJoueur[i].text = trimSpaces(m_setup.playerNames[i]);
    m_view.refresh();
    m_optionsLogic.changed();
    // 15
    if (m_options.noTips == 0) m_view.startTipsTimer();
}

void MainMenu::choosePlayerCount(int index) {
    index = std::clamp(index, 0, 2);
    m_controls.optionNbJoueurs = index;
    for (int i = 0; i < 3; ++i) m_controls.textNomJoueur[i].visible = i <= index;
    m_setup.playerCount = index + 1;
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
    m_view.refresh();
}

void MainMenu::setCustomQuestionCount(int value) {
    value = std::clamp(value, kCustomMin, kCustomMax);
    m_controls.vscroll1 = value;
    m_controls.textNBquestPERSO = std::to_string(value);
    m_setup.questionCount = value;
    m_view.refresh();
}

void MainMenu::bettingToggled() {
    m_setup.betMode = !m_setup.betMode;
    m_controls.checkPari = m_setup.betMode;
    m_controls.checkPariCaption = m_setup.betMode ? menu_text::kPariOn : menu_text::kPariOff;
    m_controls.checkPariBold = m_setup.betMode;
    m_view.refresh();
}

void MainMenu::openOptions() {
    if (!m_setup.soundOff) m_services.sound.play(inFolder(m_folder, "ding.wav"), false);
    const std::string entered = trimSpaces(m_controls.textPasse);
    if (!optionsProtected(m_values.passwordCopy)) {
        openOptionsWindow();
        return;
    }
    m_controls.textPasseVisible = true;
    m_controls.textPasse.clear();
    m_view.refresh();
    if (passwordOpens(entered, m_values.passwordCopy, m_optionsLogic.masterPassword()))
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
        m_services.dialogs.message(menu_text::kMsgNotEnough, kGameTitle);
        deleteWorkingFile();
        return false;
    }
    for (int i = 0; i < m_setup.playerCount; ++i) {
        if (trimSpaces(m_controls.textNomJoueur[i].text).empty()) {
            m_services.dialogs.message(menu_text::kMsgNames, kGameTitle);
            deleteWorkingFile();
            return false;
        }
    }
    for (int i = 0; i < m_setup.playerCount; ++i) m_setup.playerNames[i] = playerNameFor(m_controls.textNomJoueur[i].text);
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

void MainMenu::setEditorButtonShown(bool shown) {
    m_controls.commandEditVisible = shown;
    m_view.refresh();
}

bool MainMenu::bankChosen() {
    showThemes();
    fillThemeCombo();
    resetFromStoredOptions();
    return m_lastBankOpened;
}

void MainMenu::optionsClosed() {
    m_controls.enabled = true;
    m_view.refresh();
}

}  // namespace vornel
