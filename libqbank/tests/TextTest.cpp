/*
 * Checks the conversion between single-byte Windows-1252 text fields and UTF-8 strings: encodeText
 * cuts or space-pads to a width counted in characters, and decodeText stops at a zero byte and
 * trims spaces at both ends.
 */
#include <gtest/gtest.h>

#include "Text.h"

using namespace vornel;

TEST(Text, everyWindows1252ByteSurvivesTheRoundTrip) {
    // Byte 0 is skipped because decoding stops at the first zero.
    for (int b = 1; b < 256; ++b) {
        if (b == ' ') continue;  // a lone space trims to nothing
        const std::uint8_t byte = static_cast<std::uint8_t>(b);
        const std::string utf8 = decodeText(&byte, 1);
        const Bytes back = encodeText(utf8, 1);
        EXPECT_EQ(back[0], byte) << "byte " << b;
    }
}

TEST(Text, accentsAreSingleBytes) {
    const Bytes b = encodeText("Qu'est-ce que l'été ?", 200);
    ASSERT_EQ(b.size(), 200u);
    // Each é is one byte, at 16 and 18, so '?' lands at 20 and the padding starts at 21.
    EXPECT_EQ(b[16], 0xE9);
    EXPECT_EQ(b[18], 0xE9);
    EXPECT_EQ(b[20], '?');
    for (std::size_t i = 21; i < 200; ++i) ASSERT_EQ(b[i], ' ') << i;
    EXPECT_EQ(decodeText(b), "Qu'est-ce que l'été ?");
    EXPECT_EQ(encodeText("€œŒ«»…", 6), (Bytes{0x80, 0x9C, 0x8C, 0xAB, 0xBB, 0x85}));
}

TEST(Text, readersTrimSpacesAndStopAtZero) {
    struct Case { Bytes stored; std::string read; };
    const Case cases[] = {
        {{' ', ' ', 'a', 'b', ' '}, "ab"},
        {{' ', ' ', ' '}, ""},
        {{'a', 'b', 0, 'c', 'd'}, "ab"},
        {{0, 'x'}, ""},
        {{'a', ' ', 'b', ' ', 0, 'z'}, "a b"},
        {{'\t', 'a'}, "\ta"},  // only spaces are trimmed
    };
    for (const auto& c : cases) EXPECT_EQ(decodeText(c.stored), c.read);
}

TEST(Text, encodingCutsAtWidthCountingCharacters) {
    const std::string s200(200, 'x');
    EXPECT_EQ(decodeText(encodeText(s200, 200)), s200);
    // 201 characters in a width of 200: the last one is dropped.
    EXPECT_EQ(decodeText(encodeText(s200 + "y", 200)), s200);
    // 3 accented letters are 3 characters, not 6 bytes.
    EXPECT_EQ(decodeText(encodeText("ééé", 3)), "ééé");
    EXPECT_EQ(decodeText(encodeText("éééé", 3)), "ééé");
}

TEST(Text, unrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(encodeText("a\u4e2d\u202fb", 4), (Bytes{'a', '?', '?', 'b'}));
    // Each of the two invalid bytes gives its own '?'.
    EXPECT_EQ(encodeText("\xff\xfe", 2), (Bytes{'?', '?'}));  // invalid UTF-8
}

TEST(Text, caseAndCharacterHelpers) {
    EXPECT_EQ(toUpperText("élève à l'œuvre"), "ÉLÈVE À L'ŒUVRE");
    EXPECT_EQ(toLowerText("ROME Écolier"), "rome écolier");
    // "été" is five bytes in UTF-8 but three characters.
    EXPECT_EQ(charCount("été"), 3u);
    EXPECT_EQ(leftChars("été!", 2), "ét");
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
}
