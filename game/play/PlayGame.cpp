#include "PlayGame.h"

#include <algorithm>

#include "BankFiles.h"
#include "Deck.h"
#include "PercentText.h"
#include "PlayRules.h"
#include "PlayTexts.h"
#include "Text.h"

namespace vornel {

std::string playerName(const std::string& typed) {
    std::string name = leftChars(toUpperText(trimSpaces(typed)), 10);
    name.append(10 - std::min<std::size_t>(10, charCount(name)), ' ');
    return name;
}

PlayGame::PlayGame(GameSetup& setup, GameOptions& options, Services& services, PlayTimers timers,
                   PlayView& view)
    : m_setup(setup), m_options(options), m_services(services), m_timers(timers), m_view(view) {
    m_timers.question.setHandler([this] { onQuestionTick(); });
    m_timers.jingle.setHandler([this] { onJingleTick(); });
    m_timers.msg.setHandler([this] { onMessageTick(); });
    m_timers.pari.setHandler([this] { onBetTick(); });
    for (Timer* t : {&m_timers.question, &m_timers.jingle, &m_timers.msg, &m_timers.pari})
        t->setEnabled(false);
    m_timers.question.setInterval(displayInterval(m_setup.speedFactor));
    m_timers.jingle.setInterval(kFirstJingleInterval);
    m_timers.msg.setInterval(1000);
    m_timers.pari.setInterval(kBetFirstInterval);
}

// ---------------------------------------------------------------- set-up

void PlayGame::setUp(const std::filesystem::path& workingFile) {
    m_timers.jingle.setEnabled(false);
    m_state.inProgress = false;

    m_state.deck = drawDeck(workingFile, m_setup.questionCount, m_services.random);
    m_state.questionCount = static_cast<int>(m_state.deck.size()) - 1;
    m_state.playerCount = std::clamp(m_setup.playerCount, 1, 3);
    m_state.betMode = m_setup.betMode;
    m_state.allThemes = m_setup.allThemes;
    m_state.mediaFolder = findFileNoCase(mediaFolderName(m_setup.bankName));

    for (int i = 0; i < 3; ++i) {
        PlayerState& p = m_state.players[static_cast<std::size_t>(i)];
        p.name = playerName(m_setup.playerNames[static_cast<std::size_t>(i)]);
        if (!m_state.takesPart(i)) continue;
        PlayerColumn& c = m_screen.columns[static_cast<std::size_t>(i)];
        c.labelJoueurNom = trimSpaces(p.name);
        c.labelPourcentage = percentText(0);
        c.textNomBarre = trimSpaces(p.name);
        c.visible = true;
        p.rightCount = 0;
        c.barHeight = 0;
        c.barTop = kBarBaseline;
    }

    clearQuestion();

    if (m_state.betMode) {
        m_screen.commandPariVisible = true;
        for (int i = 0; i < m_state.playerCount; ++i) {
            m_state.players[static_cast<std::size_t>(i)].betPoints = 0;
            auto& c = m_screen.columns[static_cast<std::size_t>(i)];
            c.pointsPariVisible = true;
            c.labelPointsPari = "0";
        }
    }
    m_view.refresh();
}

void PlayGame::welcome() {
    if (m_closed) return;
    if (m_state.questionCount == 0) {
        message(kNoDeckMessage, kPlayTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        close();
        return;
    }
    message(welcomeMessage(trimmedNames(), inputPhrases()), kPlayTitle);
    showPrompt(kStartPrompt);
    m_state.currentNumber = 0;
    m_view.refresh();
}

// ---------------------------------------------------------------- question cycle

void PlayGame::showPrompt(const std::string& text) {
    m_screen.labelMSG = trimSpaces(text);
    m_timers.msg.setEnabled(true);
}

void PlayGame::clearQuestion() {
    m_screen.labelNBQuest = "Question :";
    m_screen.textQuestion.clear();
    for (int i = 0; i < 3; ++i) {
        m_screen.textRep[static_cast<std::size_t>(i)].clear();
        m_screen.columns[static_cast<std::size_t>(i)].labelJoueurREP.clear();
        m_state.players[static_cast<std::size_t>(i)].answeredMark = false;
    }
    m_screen.textExplication.clear();
    m_screen.textExplicationVisible = false;
}

void PlayGame::spaceBar() {
    if (m_timers.question.enabled() || m_state.inProgress) return;
    if (m_state.currentNumber == m_state.questionCount)
        endOfGame();
    else if (m_state.currentNumber < m_state.questionCount)
        startQuestion();
}

void PlayGame::startQuestion() {
    for (std::size_t i = 0; i < 3; ++i) {
        m_screen.textRepBack[i] = kAnswerBack;
        m_screen.textRepBold[i] = false;
        m_screen.labelNumRepBold[i] = false;
    }
    m_timers.msg.setEnabled(false);
    m_screen.labelMSGVisible = false;
    m_screen.imageVisible = false;
    m_state.elapsed = 0;
    // The score area needs no forced repaint here: the window repaints
    // whatever changes.
    ++m_state.currentNumber;
    clearQuestion();
    m_screen.thirdAnswerVisible = m_state.current().answerCount() == 3;
    m_state.phase = 0;
    m_state.charPos = 1;
    m_timers.question.setInterval(displayInterval(m_setup.speedFactor));
    m_state.pictureLoaded = false;
    // Answers are taken at the signal: until then the players are told so
    // (in the betting mode once the bets are closed).
    m_screen.labelEtat = m_state.betMode ? std::string() : std::string(kWaitSignal);
    if (m_state.betMode) openBetWindow();
    m_timers.question.setEnabled(true);
    effect("Livre.wav");
}

void PlayGame::onQuestionTick() {
    if (m_closed) return;
    m_state.inProgress = true;
    const QuestionRecord& q = m_state.current();
    m_screen.labelNBQuest =
        "Question : " + std::to_string(m_state.currentNumber) + " / " + std::to_string(m_state.questionCount);
    const std::string author = q.auteur();
    m_screen.labelAuteur = author.empty() ? kAnonymousAuthor : author;

    const int typeMedia = q.typeMedia();
    if (typeMedia >= 10 && typeMedia <= 13 && !m_state.pictureLoaded) {
        m_screen.imageVisible = true;
        m_screen.imageFile = mediaFile();
        m_screen.imageSizeCode = typeMedia - 10;
        m_state.pictureLoaded = true;
        // A picture at its own size is announced by the system beep.
        if (m_screen.imageSizeCode == 0) m_services.beeper.beep();
    } else if (typeMedia < 10) {
        m_screen.imageVisible = false;
    }

    if (m_timers.pari.enabled()) {  // the bet window is open
        m_view.refresh();
        return;
    }

    std::array<std::u32string, 4> texts;
    texts[0] = utf8ToCodePoints(q.question());
    for (int i = 0; i < 3; ++i) texts[static_cast<std::size_t>(i) + 1] = utf8ToCodePoints(q.reponse(i));
    TypingCursor cursor{m_state.phase, m_state.charPos, m_state.elapsed};
    const int pos = cursor.charPos;
    const TypingTick tick =
        typingTick(cursor, {texts[0].size(), texts[1].size(), texts[2].size(), texts[3].size()},
                   m_timers.question.interval());
    m_state.phase = cursor.phase;
    m_state.charPos = cursor.charPos;
    m_state.elapsed = cursor.elapsed;
    if (tick.typed >= 0) typeCharacter(tick.typed, texts[static_cast<std::size_t>(tick.typed)], pos);
    if (tick.closed) closeDisplay();
    m_view.refresh();
}

void PlayGame::typeCharacter(int phase, const std::u32string& text, int charPos) {
    std::string& box =
        phase == 0 ? m_screen.textQuestion : m_screen.textRep[static_cast<std::size_t>(phase - 1)];
    const auto pos = static_cast<std::size_t>(charPos);
    if (pos <= text.size()) box += codePointsToUtf8(text.substr(pos - 1, 1));
    if (!m_setup.soundOff) effect("clav" + std::to_string(m_services.random.uniform(1, 2)) + ".wav");
}

void PlayGame::closeDisplay() {
    for (auto& c : m_screen.columns) c.shapeBorderWidth = 6;
    if (mediaKind(m_state.current().typeMedia()) == MediaKind::Sound) {
        m_screen.imageVisible = false;
        // The question's own sound plays even with sound effects off.
        const std::string file = mediaFile();
        if (!file.empty()) m_services.sound.play(file, false);
    }
    m_timers.question.setEnabled(false);
    m_timers.jingle.setEnabled(true);
    m_screen.labelEtat.clear();
    if (!m_setup.noTimeLimit) m_screen.shape1Visible = true;
    m_state.elapsed = 0;
}

void PlayGame::onJingleTick() {
    if (m_closed) return;
    if (m_setup.noTimeLimit) {
        m_screen.shape1Visible = false;
        int answered = 0;
        for (int i = 0; i < m_state.playerCount; ++i)
            if (m_state.players[static_cast<std::size_t>(i)].answeredMark) ++answered;
        if (answered == m_state.playerCount) endAnswerWindow();
    } else {
        // Only a different interval is set: setting a running timer's
        // interval restarts it, which would let the ticks drift.
        const int delay = std::max(m_setup.answerDelay, 1);
        if (m_timers.jingle.interval() != delay) m_timers.jingle.setInterval(delay);
        bool ended = false;
        if (const char* sound = jingleSound(m_state.elapsed)) {
            effect(sound);
        } else if (m_state.elapsed == kJingleEnd) {
            endAnswerWindow();
            ended = true;
        }
        if (!ended) {
            m_state.elapsed += kJingleStep;
            m_screen.shape1Width = timeBarWidth(m_state.elapsed);
        }
    }
    m_view.refresh();
}

void PlayGame::endAnswerWindow() {
    for (auto& c : m_screen.columns) c.shapeBorderWidth = 2;
    if (!m_setup.noTimeLimit) {
        // Time is up: who did not answer is named.
        std::string late;
        for (int i = 0; i < m_state.playerCount; ++i) {
            const PlayerState& p = m_state.players[static_cast<std::size_t>(i)];
            if (p.answeredMark) continue;
            late += (late.empty() ? "" : ", ") + trimSpaces(p.name);
        }
        m_screen.labelEtat = std::string(kTimeUp) + (late.empty() ? std::string() : kNoAnswerBy + late);
    }
    judgeAnswers();
    m_timers.jingle.setEnabled(false);
    m_screen.shape1Width = kTimeBarWidth;
    m_screen.shape1Visible = false;
    m_view.focusAfterAnswer(m_setup.noTimeLimit);
    // The picture stays with its answer, in both modes.
    showPrompt(m_state.currentNumber == m_state.questionCount ? kLastPrompt : kNextPrompt);
}

void PlayGame::onMessageTick() {
    if (m_closed) return;
    m_screen.labelMSGVisible = !m_screen.labelMSGVisible;
    m_view.refresh();
}

// ---------------------------------------------------------------- keys and judging

void PlayGame::keyPressed(const KeyPress& press) {
    if (m_closed) return;
    if (m_screen.helpVisible) {
        // The help screen takes the keys: Escape, Enter or the space bar close it.
        if (press.typed == U'\x1b' || press.typed == U'\r' || isSpaceBar(press)) closeHelp();
        return;
    }
    if (m_screen.rankingVisible) return;  // the ranking screen's buttons decide
    const AnswerKey key = answerKey(m_inputs.keys, press);
    if (key.slot >= 0)
        playerKey(key.slot, key.value);
    else if (isSpaceBar(press) && !m_timers.jingle.enabled())
        spaceBar();
    m_view.refresh();
}

void PlayGame::controllerAnswer(int slot, int value) {
    if (m_closed || value < 1 || value > 3 || m_screen.helpVisible || m_screen.rankingVisible) return;
    playerKey(slot, value);
    m_view.refresh();
}

void PlayGame::playerKey(int slot, int value) {
    if (!m_state.takesPart(slot)) return;
    if (m_state.betMode && m_timers.pari.enabled()) {
        m_state.players[static_cast<std::size_t>(slot)].bet = value;
        m_screen.columns[static_cast<std::size_t>(slot)].labelCoef = std::to_string(value);
    }
    if (m_timers.jingle.enabled()) {
        // A question of two answers has no third: its key is no answer.
        if (value > m_state.current().answerCount()) return;
        PlayerState& p = m_state.players[static_cast<std::size_t>(slot)];
        p.answer = value;
        p.answeredMark = true;
        m_screen.columns[static_cast<std::size_t>(slot)].labelJoueurREP = "*";
    }
}

void PlayGame::judgeAnswers() {
    std::array<int, 3> revealed{};
    for (std::size_t i = 0; i < 3; ++i) {
        PlayerState& p = m_state.players[i];
        if (p.answer != 0) {
            m_screen.columns[i].labelJoueurREP = std::to_string(p.answer);
            revealed[i] = p.answer;
            p.answer = 0;
        } else {
            m_screen.columns[i].labelJoueurREP.clear();
        }
    }

    const QuestionRecord& q = m_state.current();
    m_screen.textExplication = q.explic();
    if (!m_screen.textExplication.empty()) m_screen.textExplicationVisible = true;

    for (std::size_t i = 0; i < 3; ++i) {
        if (q.bonneReponse(static_cast<int>(i)) != -1) continue;
        m_state.correctNumber = static_cast<int>(i) + 1;
        m_screen.textRepBack[i] = kCorrectAnswerBack;
        m_screen.textRepBold[i] = true;
        m_screen.labelNumRepBold[i] = true;
    }

    for (int i = 0; i < m_state.playerCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        PlayerState& p = m_state.players[s];
        const bool right = revealed[s] != 0 && revealed[s] == m_state.correctNumber;
        if (right) ++p.rightCount;
        if (m_state.betMode) bookBet(i, right);
        PlayerColumn& c = m_screen.columns[s];
        c.labelPourcentage = percentText(percentage(p.rightCount, m_state.currentNumber));
        const BarGeometry bar = percentageBar(p.rightCount, m_state.currentNumber);
        c.barHeight = bar.height;
        c.barTop = bar.top;
    }
    m_state.inProgress = false;
}

void PlayGame::showKeysHelp() {
    if (m_closed) return;
    effect("ding.wav");
    openHelp(kKeysTitle, keysMessage(trimmedNames(), inputPhrases()));
    m_view.refresh();
}

void PlayGame::openHelp(const std::string& title, const std::string& text) {
    // The game waits while the players read, as it does for a message box.
    if (!m_screen.helpVisible) pauseTimers();
    m_screen.helpVisible = true;
    m_screen.helpTitle = title;
    m_screen.helpText = text;
}

void PlayGame::closeHelp() {
    if (m_closed || !m_screen.helpVisible) return;
    m_screen.helpVisible = false;
    resumeTimers();
    m_view.refresh();
}

void PlayGame::pauseTimers() {
    Timer* timers[] = {&m_timers.question, &m_timers.jingle, &m_timers.msg, &m_timers.pari};
    for (std::size_t i = 0; i < 4; ++i) {
        m_pausedTimers[i] = timers[i]->enabled();
        timers[i]->setEnabled(false);
    }
}

void PlayGame::resumeTimers() {
    Timer* timers[] = {&m_timers.question, &m_timers.jingle, &m_timers.msg, &m_timers.pari};
    for (std::size_t i = 0; i < 4; ++i)
        if (m_pausedTimers[i]) timers[i]->setEnabled(true);
    m_pausedTimers.fill(false);
}

// ---------------------------------------------------------------- betting mode

void PlayGame::openBetWindow() {
    for (int i = 0; i < m_state.playerCount; ++i) {
        PlayerColumn& c = m_screen.columns[static_cast<std::size_t>(i)];
        c.pointRepVisible = false;
        c.multVisible = true;
        m_state.players[static_cast<std::size_t>(i)].bet = 1;
        c.labelCoef = "1";
        c.coefVisible = true;
        c.egaleVisible = false;
        c.resultatVisible = false;
    }
    m_timers.pari.setEnabled(true);
    // The announcement stays on screen, still, for the whole bet window.
    m_screen.labelThemeVisible = true;
    // Themes are numbered 0 to 8; a record with another number announces
    // no name rather than reading the reserved entries of the catalogue.
    const int theme = m_state.current().theme();
    const std::string name = theme <= 8 ? m_setup.themeNames.name(theme) : std::string();
    m_screen.labelTheme = kBetAnnounce + name;
}

void PlayGame::onBetTick() {
    if (m_closed) return;
    m_state.inProgress = true;
    const int interval = m_timers.pari.interval();
    if (interval > kBetLastInterval) {
        m_timers.pari.setInterval(nextBetInterval(interval));
        if (!m_setup.soundOff) {
            m_view.paintNow();  // the beep holds the window: show the label first
            effect("beep.wav", true);
        }
    } else {
        // The bets are closed: the question is typed from the next tick.
        m_timers.pari.setEnabled(false);
        m_screen.labelTheme.clear();
        m_screen.labelEtat = kWaitSignal;
        m_timers.pari.setInterval(kBetFirstInterval);
    }
    m_view.refresh();
}

void PlayGame::bookBet(int slot, bool right) {
    const auto s = static_cast<std::size_t>(slot);
    PlayerState& p = m_state.players[s];
    PlayerColumn& c = m_screen.columns[s];
    const int result = right ? p.bet : -p.bet;
    // The result reads as what the player won or lost: "+2", "−3".
    c.labelPointRep = right ? "1" : "-1";
    c.labelResultat = signedPoints(result);
    c.pointRepVisible = c.multVisible = c.coefVisible = c.egaleVisible = false;
    c.resultatVisible = true;
    p.betPoints += result;
    c.labelPointsPari = signedPoints(p.betPoints);
    c.pointsNegative = p.betPoints < 0;
}

void PlayGame::showBettingHelp() {
    if (m_closed) return;
    effect("ding.wav");
    openHelp(kPariHelpTitle, pariHelpMessage());
    m_view.refresh();
}

// ---------------------------------------------------------------- end of game

void PlayGame::endOfGame() {
    checkBestScores();
    showRanking();
}

void PlayGame::checkBestScores() {
    if (m_state.currentNumber < 50 || !m_state.allThemes) return;
    m_options = readOptions();
    for (int i = 0; i < m_state.playerCount; ++i) {
        const PlayerState& p = m_state.players[static_cast<std::size_t>(i)];
        enterBestScore(m_options, p.name, percentage(p.rightCount, m_state.currentNumber));
    }
    // The game ends normally even when the scores cannot be kept.
    if (!writeOptions(m_options))
        message(kScoresNotSavedMessage, kPlayTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    m_state.allThemes = false;
    m_setup.allThemes = false;
}

void PlayGame::showRanking() {
    // The ranking screen replaces the question area until the players
    // choose "Rejouer" or "Menu"; the game's timers are over.
    std::vector<std::string> names;
    std::vector<int> percentages, points;
    for (int i = 0; i < m_state.playerCount; ++i) {
        const PlayerState& p = m_state.players[static_cast<std::size_t>(i)];
        names.push_back(trimSpaces(p.name));
        percentages.push_back(percentage(p.rightCount, m_state.currentNumber));
        points.push_back(p.betPoints);
    }
    for (Timer* t : {&m_timers.question, &m_timers.jingle, &m_timers.msg, &m_timers.pari}) t->setEnabled(false);
    m_screen.ranking = rankingScreen(names, percentages, points, m_state.betMode);
    m_screen.rankingVisible = true;
    m_screen.labelMSG.clear();
    m_screen.labelEtat.clear();
}

void PlayGame::replay() {
    if (m_closed || !m_screen.rankingVisible) return;
    m_replay = true;
    close();
}

void PlayGame::backToMenu() {
    if (m_closed || !m_screen.rankingVisible) return;
    close();
}

void PlayGame::quitGame() {
    if (m_closed) return;
    // Once the game is over there is nothing to abandon.
    if (m_screen.rankingVisible) {
        backToMenu();
        return;
    }
    effect("lock.wav");
    if (message(kAbandonQuestion, kAbandonTitle, MsgButtons::OkCancel) == MsgResult::Ok)
        close();
    else
        m_view.refresh();
}

bool PlayGame::closeRequested() {
    if (!m_closed) quitGame();
    return m_closed;
}

void PlayGame::close() {
    for (Timer* t : {&m_timers.question, &m_timers.jingle, &m_timers.msg, &m_timers.pari})
        t->setEnabled(false);
    m_closed = true;
    m_view.closeWindow();
}

// ---------------------------------------------------------------- helpers

MsgResult PlayGame::message(const std::string& text, const std::string& title, MsgButtons buttons,
                            MsgIcon icon) {
    // The game waits while the players read: no time is lost in the answer
    // window or the bet window, and the timers go on from where they were.
    Timer* timers[] = {&m_timers.question, &m_timers.jingle, &m_timers.msg, &m_timers.pari};
    bool running[4];
    for (int i = 0; i < 4; ++i) {
        running[i] = timers[i]->enabled();
        timers[i]->setEnabled(false);
    }
    const MsgResult result = m_services.dialogs.message(text, title, buttons, icon);
    if (!m_closed)
        for (int i = 0; i < 4; ++i)
            if (running[i]) timers[i]->setEnabled(true);
    return result;
}

void PlayGame::effect(const std::string& file, bool wait) {
    if (!m_setup.soundOff) m_services.sound.play(programFile(file), wait);
}

std::string PlayGame::programFile(const std::string& name) const { return findFileNoCase(name).string(); }

std::string PlayGame::mediaFile() const {
    return mediaFilePath(m_state.mediaFolder, m_state.current().fileMedia()).string();
}

std::vector<std::string> PlayGame::trimmedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_state.playerCount; ++i)
        names.push_back(trimSpaces(m_state.players[static_cast<std::size_t>(i)].name));
    return names;
}

std::vector<std::string> PlayGame::inputPhrases() const {
    std::vector<std::string> phrases;
    for (int i = 0; i < m_state.playerCount; ++i)
        phrases.push_back(
            inputPhrase(m_inputs.keys, i, m_inputs.controllerNames[static_cast<std::size_t>(i)]));
    return phrases;
}

}  // namespace vornel
