// Part of the installation check (scripts/test-install): prepares a game
// the way the main menu's start button does, in a folder the installed
// programs made, and says whether the play window would open.
//   vornel_prepare_check <folder>
// Exit 0 when the game was prepared from the folder's default bank; the
// working file it writes is removed again.

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "BankFiles.h"
#include "GameOptions.h"
#include "GameSetup.h"
#include "MainMenu.h"
#include "MenuView.h"
#include "Options.h"
#include "QuestionBank.h"
#include "Recorders.h"

namespace {

class CountingView : public vornel::MenuView {
public:
    int games = 0;
    void refresh() override {}
    void adapteEcran() override {}
    void showOptionsWindow() override {}
    void startTipsTimer() override {}
    void startGame() override { ++games; }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace vornel;
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: vornel_prepare_check <folder>\n");
        return 2;
    }
    GameSetup setup;
    GameOptions options;
    LauncherValues values;
    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    test::RecordingDialogs dialogs;
    test::ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
    Options optionsLogic{setup, options, values, services};
    CountingView view;
    MainMenu menu(setup, options, values, services, optionsLogic, view);
    menu.load(1024, 768);
    menu.choosePlayerCount(0);
    menu.controls().textNomJoueur[0].text = "Essai";
    const bool started = menu.onStartClicked();
    for (const auto& m : dialogs.messages) std::fprintf(stderr, "message: %s\n", m.text.c_str());

    std::int64_t prepared = 0;
    if (auto work = openBank(kWorkingFile)) {
        prepared = recordCount(*work);
        closeBank(*work);
    }
    std::filesystem::remove(kWorkingFile);
    std::printf("bank %s: %lld questions prepared for a game of %d\n", setup.bankName.c_str(),
                static_cast<long long>(prepared), setup.questionCount);
    return started && view.games == 1 && prepared >= setup.questionCount ? 0 : 1;
}
