#include <gtest/gtest.h>

#include "AnswerKeys.h"

namespace vornel {
namespace {

// What the keys of the keyboard give on several layouts and states: the
// place decides, the character does not.
TEST(InputAnswerKeys, placeDecidesWhateverTheLayout) {
    struct Case {
        const char* layout;
        KeyPress press;
        AnswerKey expected;
    };
    const Case cases[] = {
        {"fr", {10, U'&'}, {0, 1}},
        {"fr", {11, U'\u00E9'}, {0, 2}},
        {"fr", {12, U'"'}, {0, 3}},
        {"fr, Caps Lock", {10, U'1'}, {0, 1}},  // the character of player 3's key
        {"fr, Caps Lock", {12, U'3'}, {0, 3}},
        {"us", {10, U'1'}, {0, 1}},
        {"us", {11, U'2'}, {0, 2}},
        {"us, Shift", {12, U'#'}, {0, 3}},
        {"be", {11, U'\u00E9'}, {0, 2}},
        {"ch", {10, U'1'}, {0, 1}},
        {"ch", {12, U'3'}, {0, 3}},
        {"fr", {31, U'i'}, {1, 1}},
        {"us, Caps Lock", {32, U'O'}, {1, 2}},
        {"dvorak", {31, U'c'}, {1, 1}},
        {"fr", {33, U'p'}, {1, 3}},
        {"fr, Num Lock", {87, U'1'}, {2, 1}},
        {"fr, no Num Lock", {88, 0}, {2, 2}},  // the keypad key types nothing
        {"us", {89, U'3'}, {2, 3}},
        {"us", {13, U'4'}, {}},
        {"dvorak", {34, U'i'}, {}},  // an "i" typed elsewhere is not player 2's key
        {"fr", {65, U' '}, {}},
        // No scan code (offscreen platform): the typed character decides.
        {"none", {0, U'&'}, {0, 1}},
        {"none", {0, U'\u00E9'}, {0, 2}},
        {"none", {0, U'p'}, {1, 3}},
        {"none", {0, U'P'}, {}},
        {"none", {0, U'1'}, {2, 1}},
        {"none", {0, U'3'}, {2, 3}},
        {"none", {0, U'4'}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " scan " + std::to_string(c.press.scanCode));
        EXPECT_EQ(answerKey(defaultKeyMap(), c.press), c.expected);
    }
}

TEST(InputAnswerKeys, spaceBarByCharacterOrPlace) {
    EXPECT_TRUE(isSpaceBar({65, U' '}));
    EXPECT_TRUE(isSpaceBar({0, U' '}));
    EXPECT_TRUE(isSpaceBar({65, 0}));
    EXPECT_FALSE(isSpaceBar({10, U'&'}));
    EXPECT_FALSE(isSpaceBar({0, 0}));
}

// A key chosen on a platform without scan codes keeps answering by its
// character on every platform.
TEST(InputAnswerKeys, keyWithoutPlaceAnswersByCharacter) {
    KeyMap map = defaultKeyMap();
    ASSERT_TRUE(changeKey(map, 0, 1, {0, U'a', "A"}).accepted);
    EXPECT_EQ(answerKey(map, {24, U'a'}), (AnswerKey{0, 1}));
    EXPECT_EQ(answerKey(map, {0, U'a'}), (AnswerKey{0, 1}));
    EXPECT_EQ(answerKey(map, {10, U'&'}), AnswerKey{});  // the old key is free again
    EXPECT_FALSE(isDefault(map));
}

TEST(InputAnswerKeys, changeRefusesSpaceAndKeysOfOtherAnswers) {
    KeyMap map = defaultKeyMap();
    const KeyMap before = map;
    struct Case {
        const char* what;
        int slot, value;
        KeyBinding key;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {"space by character",
         0,
         1,
         {0, U' ', "ESPACE"},
         false,
         "La barre ESPACE lance les questions\u00A0: choisissez une autre touche."},
        {"space by place",
         1,
         2,
         {65, 0, "ESPACE"},
         false,
         "La barre ESPACE lance les questions\u00A0: choisissez une autre touche."},
        {"another player's key",
         0,
         1,
         {31, U'i', "I"},
         false,
         "La touche I est déjà celle du joueur 2 pour la réponse 1\u00A0: choisissez une autre touche."},
        {"own other answer",
         2,
         3,
         {87, U'1', "1 (pavé)"},
         false,
         "La touche 1 (pavé) est déjà celle du joueur 3 pour la réponse 1\u00A0: choisissez une autre touche."},
        {"same place, other character",
         0,
         1,
         {33, U'\u00E7', "Ç"},
         false,
         "La touche Ç est déjà celle du joueur 2 pour la réponse 3\u00A0: choisissez une autre touche."},
        {"the same key again", 1, 1, {31, U'i', "I"}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyChange r = changeKey(map, c.slot, c.value, c.key);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(map, before);
    }
}

// A key is named the same in the keys window's boxes, its status line and
// the messages: keypad digits by their digit whether Num Lock is on (the key
// types it) or off (it types nothing and the platform calls it End, Down...).
TEST(InputAnswerKeys, keyLabels) {
    struct Case {
        char32_t typed;
        bool keypad;
        const char* keyName;
        std::uint32_t scanCode;
        const char* label;
    };
    const Case cases[] = {
        {U'a', false, "", 24, "A"},
        {U'\u00E9', false, "", 11, "É"},
        {U'2', true, "", 88, "2 (pavé)"},
        {0, true, "Fin", 87, "1 (pavé)"},  // Num Lock off
        {0, true, "Bas", 88, "2 (pavé)"},
        {0, true, "Page suivante", 89, "3 (pavé)"},
        {0, true, "Inser", 90, "0 (pavé)"},
        {0, true, "Origine", 79, "7 (pavé)"},
        {0, true, "Fin", 0, "Fin (pavé)"},       // no place known: the platform's name
        {0, true, "Suppr", 91, "Suppr (pavé)"},  // not a digit key
        {U'+', true, "", 86, "+ (pavé)"},
        {0, false, "Fin", 115, "Fin"},  // the End key itself
        {0, false, "F2", 68, "F2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyLabel(c.typed, c.keypad, c.keyName, c.scanCode), c.label)
            << c.keyName << " " << c.scanCode;
}

// Part of what the keys type on a French, a US and a Dvorak keyboard.
KeyCaps azerty(std::uint32_t scanCode) {
    switch (scanCode) {
        case 10:
            return {U'&', U'1'};
        case 11:
            return {U'\u00E9', U'2'};
        case 12:
            return {U'"', U'3'};
        case 24:
            return {U'a', U'A'};
        case 25:
            return {U'z', U'Z'};
        case 26:
            return {U'e', U'E'};
        case 31:
            return {U'i', U'I'};
        case 48:
            return {U'\u00F9', U'%'};
        case 61:
            return {U'!', U'\u00A7'};
        default:
            return {};
    }
}
KeyCaps qwerty(std::uint32_t scanCode) {
    switch (scanCode) {
        case 10:
            return {U'1', U'!'};
        case 24:
            return {U'q', U'Q'};
        case 25:
            return {U'w', U'W'};
        case 26:
            return {U'e', U'E'};
        case 31:
            return {U'i', U'I'};
        case 48:
            return {U'\'', U'"'};
        case 87:
            return {0, 0};  // the keypad's End without Num Lock
        default:
            return {};
    }
}
KeyCaps dvorak(std::uint32_t scanCode) {
    switch (scanCode) {
        case 31:
            return {U'c', U'C'};
        case 32:
            return {U'r', U'R'};
        case 33:
            return {U'l', U'L'};
        default:
            return {};
    }
}

// The keys chosen on a French keyboard (A, Z, E by their place) are named
// as the keyboard in use names them, keypad keys by their digit; keys
// without a place and keys the layout does not know keep the names they
// were chosen with.
TEST(InputAnswerKeys, namesFollowTheLayoutInUse) {
    struct Case {
        KeyBinding key;
        KeyCaps (*layout)(std::uint32_t);
        const char* label;
    };
    const Case cases[] = {
        {{24, U'a', "A"}, azerty, "A"},
        {{24, U'a', "A"}, qwerty, "Q"},
        {{25, U'z', "Z"}, qwerty, "W"},
        {{10, U'&', "1"}, azerty, "1"},  // the digit the key types with Shift
        {{11, U'\u00E9', "2"}, azerty, "2"},
        {{10, U'&', "1"}, qwerty, "1"},
        {{48, U'\u00F9', "\u00D9"}, azerty, "\u00D9"},
        {{48, U'\u00F9', "\u00D9"}, qwerty, "'"},
        {{61, U'!', "!"}, azerty, "!"},
        {{31, U'i', "I"}, dvorak, "C"},
        {{87, U'1', "1 (pavé)"}, qwerty, "1 (pavé)"},
        {{87, 0, "Fin (pavé)"}, qwerty, "1 (pavé)"},  // chosen with Num Lock off by an earlier version
        {{87, 0, "Fin (pavé)"}, nullptr, "1 (pavé)"},
        {{0, U'a', "A"}, qwerty, "A"},    // chosen without a place
        {{99, U'x', "X"}, qwerty, "X"},   // unknown to the layout
        {{24, U'a', "A"}, nullptr, "A"},  // no layout known
    };
    for (const auto& c : cases) {
        const KeyboardLayout layout = c.layout ? KeyboardLayout(c.layout) : KeyboardLayout();
        EXPECT_EQ(layoutLabel(c.key, layout), c.label) << c.key.label << " " << c.key.scanCode;
    }

    // The standard keys keep their standard words on the common layouts; on
    // a Dvorak keyboard player 2's keys are named as they are.
    EXPECT_EQ(inputPhrase(withLayoutLabels(defaultKeyMap(), qwerty), 0, ""), "");
    const KeyMap onDvorak = withLayoutLabels(defaultKeyMap(), dvorak);
    EXPECT_EQ(inputPhrase(onDvorak, 1, ""), "les touches C, R, L du clavier");
    EXPECT_EQ(answerKey(onDvorak, {31, U'c'}), (AnswerKey{1, 1}));  // the place still decides
}

TEST(InputAnswerKeys, tipsNameEachPlayersKeys) {
    EXPECT_EQ(keyTips(defaultKeyMap()),
              (std::vector<std::string>{
                  "Le joueur 1 répond avec les touches 1, 2 et 3 de la rangée du haut du clavier.",
                  "Le joueur 2 répond avec les touches I, O et P du clavier.",
                  "Le joueur 3 répond avec les touches 1, 2 et 3 du pavé numérique."}));
    KeyMap map = defaultKeyMap();
    ASSERT_TRUE(changeKey(map, 0, 1, {24, U'a', "A"}).accepted);
    ASSERT_TRUE(changeKey(map, 0, 2, {25, U'z', "Z"}).accepted);
    ASSERT_TRUE(changeKey(map, 2, 3, {36, 0, "Entrée (pavé)"}).accepted);
    const auto tips = keyTips(withLayoutLabels(map, qwerty));
    EXPECT_EQ(tips[0], "Le joueur 1 répond avec les touches Q, W et 3 du clavier.");
    EXPECT_EQ(tips[2], "Le joueur 3 répond avec les touches 1, 2 et Entrée du pavé numérique.");
}

TEST(InputAnswerKeys, keptValuesReadBackAndDamageFallsBack) {
    std::array<std::string, 9> texts;
    for (int i = 0; i < 9; ++i)
        texts[static_cast<std::size_t>(i)] = bindingToText(
            defaultKeyMap().keys[static_cast<std::size_t>(i / 3)][static_cast<std::size_t>(i % 3)]);
    EXPECT_EQ(texts[1], "11 233 2");
    EXPECT_EQ(texts[6], "87 49 1 (pavé)");
    ASSERT_TRUE(keyMapFromTexts(texts));
    EXPECT_TRUE(isDefault(*keyMapFromTexts(texts)));

    EXPECT_EQ(bindingFromText("0 97"), (KeyBinding{0, U'a', "A"}));  // no name: made from the character
    for (const char* bad : {"", "x 1 A", "10", "-1 38 &", "0 0 rien", "70000 38 &", "10 1114112 ?"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(bindingFromText(bad));
    }
    auto twice = texts;
    twice[4] = twice[0];  // two answers on one key
    EXPECT_FALSE(keyMapFromTexts(twice));
    auto damaged = texts;
    damaged[8] = "trois";
    EXPECT_FALSE(keyMapFromTexts(damaged));
}

TEST(InputAnswerKeys, phrasesOfTheMessages) {
    KeyMap map = defaultKeyMap();
    EXPECT_EQ(inputPhrase(map, 0, ""), "");
    EXPECT_EQ(inputPhrase(map, 2, "Buzzer"),
              "la manette «\u00A0Buzzer\u00A0» ou les touches 1, 2, 3 du pavé numérique");
    ASSERT_TRUE(changeKey(map, 1, 2, {26, U'e', "E"}).accepted);
    EXPECT_EQ(inputPhrase(map, 1, ""), "les touches I, E, P du clavier");
    EXPECT_EQ(inputPhrase(map, 0, ""), "");
}

}  // namespace
}  // namespace vornel
