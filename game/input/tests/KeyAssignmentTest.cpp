#include <gtest/gtest.h>

#include <fstream>

#include "IniFile.h"
#include "KeyAssignment.h"
#include "TempDir.h"

namespace vornel {
namespace {

TEST(InputKeysWindow, changingKeysRefusingTakenOnesAndDefaults) {
    KeyAssignment w{InputSettings{}};
    EXPECT_EQ(w.keyText(2, 1), "1 (pavé)");
    w.chooseKey(0, 2);
    EXPECT_EQ(w.keyText(0, 2), "Appuyez sur une touche…");
    EXPECT_EQ(w.keyPressed({25, U'z'}, "Z"), "");
    EXPECT_EQ(w.keyText(0, 2), "Z");
    EXPECT_FALSE(w.waitingForKey(0, 2));

    w.chooseKey(1, 3);
    EXPECT_EQ(w.keyPressed({25, U'w'}, "W"),
              "La touche W est déjà celle du joueur 1 pour la réponse 2\u00A0: choisissez une autre touche.");
    EXPECT_EQ(w.keyText(1, 3), "P");
    w.chooseKey(1, 3);
    EXPECT_EQ(w.keyPressed({65, U' '}, "Espace"),
              "La barre ESPACE lance les questions\u00A0: choisissez une autre touche.");
    EXPECT_EQ(w.keyText(1, 3), "P");

    // Not choosing: the test area lights the key's player and answer.
    w.keyPressed({25, U'z'}, "Z");
    EXPECT_EQ(w.lit(), (AnswerKey{0, 2}));
    EXPECT_EQ(w.litText(), "Joueur 1, réponse 2 (touche Z)");
    w.keyPressed({11, U'\u00E9'}, "É");  // player 1's old key is free
    EXPECT_EQ(w.lit().slot, -1);
    EXPECT_EQ(w.litText(), "touche É\u00A0: aucune réponse");

    w.defaults();
    EXPECT_EQ(w.settings().keys, defaultKeyMap());
}

// Waiting for a controller with none plugged in says so, and goes on
// waiting for one plugged in then; a cancel stops any waiting.
TEST(InputKeysWindow, noControllerPluggedIsSaid) {
    KeyAssignment w{InputSettings{}};
    using Kind = ControllerEvent::Kind;
    EXPECT_FALSE(w.waiting());
    w.chooseController(0);
    EXPECT_TRUE(w.waiting());
    EXPECT_EQ(w.controllerText(0), "Aucune manette branchée");
    w.controllerEvent({Kind::Added, 2, "pad", "Manette USB", -1});
    EXPECT_EQ(w.controllerText(0), "Appuyez sur un de ses boutons…");
    w.controllerEvent({Kind::Removed, 2, "pad", "Manette USB", -1});
    EXPECT_EQ(w.controllerText(0), "Aucune manette branchée");
    w.cancel();
    EXPECT_FALSE(w.waiting());
    EXPECT_EQ(w.controllerText(0), "Aucune manette");
    w.chooseKey(1, 1);
    EXPECT_TRUE(w.waiting());
}

// The rows are the players' names where the menu has them; the keys are
// named as the layout in use names them, the standard ones too.
TEST(InputKeysWindow, namesOfThePlayersAndOfTheKeys) {
    InputSettings s;
    ASSERT_TRUE(changeKey(s.keys, 1, 1, {24, U'a', "A"}).accepted);
    const KeyboardLayout us = [](std::uint32_t code) {
        return code == 24 ? KeyCaps{U'q', U'Q'} : code == 31 ? KeyCaps{U'i', U'I'} : KeyCaps{};
    };
    KeyAssignment w{s, {"LINA", "", "TOM"}, us};
    EXPECT_EQ(w.playerName(0), "LINA");
    EXPECT_EQ(w.playerName(1), "Joueur 2");
    EXPECT_EQ(w.playerName(2), "TOM");
    EXPECT_EQ(w.keyText(1, 1), "Q");
    w.keyPressed({24, U'q'}, "Q");
    EXPECT_EQ(w.litText(), "Joueur 2, réponse 1 (touche Q)");
    w.keyPressed({88, U'2'}, "2 (pavé)");
    EXPECT_EQ(w.litText(), "TOM, réponse 2 (touche 2 (pavé))");
    w.defaults();
    EXPECT_EQ(w.keyText(1, 1), "I");
}

TEST(InputKeysWindow, controllersGivenByAButtonAndTried) {
    KeyAssignment w{InputSettings{}};
    using Kind = ControllerEvent::Kind;
    w.controllerEvent({Kind::Added, 5, "buzz", "Buzz", -1});
    EXPECT_EQ(w.controllerText(2), "Aucune manette");
    w.chooseController(2);
    EXPECT_EQ(w.controllerText(2), "Appuyez sur un de ses boutons…");
    w.controllerEvent({Kind::Button, 5, "buzz", "Buzz", 3});
    EXPECT_EQ(w.controllerText(2), "Buzz");
    EXPECT_EQ(w.lit().slot, -1);  // the choosing press answers nothing

    w.controllerEvent({Kind::Button, 5, "buzz", "Buzz", 1});
    EXPECT_EQ(w.lit(), (AnswerKey{2, 2}));
    EXPECT_EQ(w.litText(), "Joueur 3, réponse 2 (Buzz, bouton 1)");
    w.controllerEvent({Kind::Removed, 5, "buzz", "Buzz", -1});
    EXPECT_EQ(w.controllerText(2), "Buzz (débranchée)");
    ASSERT_TRUE(w.settings().controllers[2]);
    w.releaseController(2);
    EXPECT_EQ(w.controllerText(2), "Aucune manette");
    EXPECT_FALSE(w.settings().controllers[2]);
}

// What the window keeps goes to the settings file and reads back the same;
// a damaged key line gives the standard keys, not a half-read map.
TEST(InputKeysWindow, settingsFileRoundTripAndDamage) {
    test::TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    EXPECT_EQ(readInputSettings(ini), InputSettings{});
    std::ofstream(ini) << "masterPassword=abc\n";

    InputSettings s;
    ASSERT_TRUE(changeKey(s.keys, 2, 3, {0, U'm', "M"}).accepted);
    s.controllers[1] = ControllerChoice{"pad", "Manette USB", {0, 1, 2}};
    ASSERT_TRUE(writeInputSettings(s, ini));
    EXPECT_EQ(readInputSettings(ini), s);
    EXPECT_EQ(readIniSection(ini, "").at("masterPassword"), "abc");

    {
        std::ifstream in(ini);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        const auto at = all.find("joueur2_2=");
        ASSERT_NE(at, std::string::npos);
        all.replace(at, all.find('\n', at) - at, "joueur2_2=10 38 &");  // the key of player 1's answer 1
        std::ofstream(ini) << all;
    }
    const InputSettings damaged = readInputSettings(ini);
    EXPECT_EQ(damaged.keys, defaultKeyMap());
    EXPECT_EQ(damaged.controllers, s.controllers);
}

}  // namespace
}  // namespace vornel
