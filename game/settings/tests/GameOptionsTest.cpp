#include <gtest/gtest.h>

#include <filesystem>

#include "GameOptions.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;
namespace fs = std::filesystem;

TEST(GameOptions, missingFileIsCreatedEmptyAndGivesTheZeroRecord) {
    TempDir dir;
    const auto o = readOptions(dir / "options.prm");
    EXPECT_EQ(o, GameOptions{});
    EXPECT_EQ(o.answerDelay, 0);
    EXPECT_EQ(o.timeMode, 0);
    EXPECT_TRUE(fs::exists(dir / "options.prm"));
    EXPECT_EQ(fs::file_size(dir / "options.prm"), 0u);
}

TEST(GameOptions, recordLayoutByteForByte) {
    GameOptions o;
    o.themeChosen[0] = o.themeChosen[8] = true;
    o.noSound = true;
    o.timeMode = 1;
    o.bestName[0] = "ALICE";
    o.bestScore[0] = 85;
    o.bestScore[5] = 12;
    o.password = "abc";
    o.noBonus = true;
    o.welcomeText = "Bienvenue à tous";
    o.answerDelay = 300;
    o.defaultBank = "BASE.QZB";
    o.noTips = 1;
    const auto b = o.toBytes();
    EXPECT_EQ(b.size(), 180u);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[16], 0xFF);
    EXPECT_EQ(b[18], 0xFF);  // noSound
    EXPECT_EQ(b[20], 0);     // noMusic
    EXPECT_EQ(b[22], 1);     // timeMode is a byte
    EXPECT_EQ(std::string(b.begin() + 23, b.begin() + 33), "ALICE     ");
    EXPECT_EQ(b[83], 85);
    EXPECT_EQ(b[88], 12);
    EXPECT_EQ(std::string(b.begin() + 89, b.begin() + 97), "abc     ");
    EXPECT_EQ(b[97], 0xFF);
    EXPECT_EQ(b[99], 'B');
    EXPECT_EQ(b[99 + 10], 0xE0);  // à
    EXPECT_EQ(b[164], ' ');
    EXPECT_EQ(b[165] | (b[166] << 8), 300);
    EXPECT_EQ(std::string(b.begin() + 167, b.begin() + 179), "BASE.QZB    ");
    EXPECT_EQ(b[179], 1);
    EXPECT_EQ(GameOptions::fromBytes(b.data(), b.size()).bestName[0], "ALICE     ");  // as stored
}

TEST(GameOptions, writeReadRoundTripAndCutTexts) {
    TempDir dir;
    GameOptions o;
    o.welcomeText = std::string(70, 'w');
    o.password = "abc";
    o.bestName = {"ALICE", "BOB", "", "", "", "ZOÉ"};
    o.answerDelay = 60;
    ASSERT_TRUE(writeOptions(o, dir / "options.prm"));
    EXPECT_EQ(fs::file_size(dir / "options.prm"), 180u);
    const auto back = readOptions(dir / "options.prm");
    EXPECT_EQ(back.welcomeText, std::string(66, 'w'));
    EXPECT_EQ(back.password, "abc     ");
    EXPECT_EQ(back.bestName[5], "ZOÉ       ");
    EXPECT_EQ(back.answerDelay, 60);
    // A flag holding anything but -1 reads as false.
    auto bytes = back.toBytes();
    bytes[18] = 1;
    EXPECT_FALSE(GameOptions::fromBytes(bytes.data(), bytes.size()).noSound);
}

TEST(GameOptions, resetDeletesTheFileAndTheNextReadGivesZeros) {
    TempDir dir;
    GameOptions o;
    o.noMusic = true;
    ASSERT_TRUE(writeOptions(o, dir / "options.prm"));
    EXPECT_TRUE(resetOptions(dir / "options.prm"));
    EXPECT_FALSE(fs::exists(dir / "options.prm"));
    EXPECT_TRUE(resetOptions(dir / "options.prm"));  // a second reset is harmless
    EXPECT_EQ(readOptions(dir / "options.prm"), GameOptions{});
    ASSERT_TRUE(writeOptions(o, dir / "options.prm"));
    EXPECT_EQ(fs::file_size(dir / "options.prm"), 180u);
}
