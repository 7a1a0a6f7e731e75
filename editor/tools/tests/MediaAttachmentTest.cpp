#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MediaAttachment.h"
#include "TempDir.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

TEST(MediaAttachment, namesOfMoreThanTwelveCharactersAreRefusedEverywhere) {
    const fs::path folder = "/m";
    struct Case {
        const char* name;
        bool tooLong;
    };
    for (const Case c :
         {Case{"vacances.jpg", false}, Case{"  vacances.jpg  ", false}, Case{"montagnes.jpg", true},
          Case{"éééééééé.wav", false}, Case{"éééééééée.wav", true}}) {
        EXPECT_EQ(mediaNameTooLong(c.name), c.tooLong) << c.name;
        const std::string expected = c.tooLong ? kNameTooLong : "";
        EXPECT_EQ(clickMediaFile(c.name, folder, MediaList::Images).message, expected) << c.name;
        EXPECT_EQ(listenMediaFile(c.name, folder).message, expected) << c.name;
        const AttachOutcome attach = attachMedia(c.name, folder, MediaList::Images, 0);
        EXPECT_EQ(attach.accepted, !c.tooLong) << c.name;
        EXPECT_EQ(attach.message, expected) << c.name;
    }
    EXPECT_EQ(std::string(kNameTooLong), "Le fichier ne peut comporter plus de 8 caractères");
}

TEST(MediaAttachment, previewOnlyForLowerCaseJpgAndBmpInThePictureList) {
    const fs::path folder = "/prog/BASE";
    struct Case {
        const char* name;
        MediaList list;
        bool preview;
    };
    for (const Case c :
         {Case{"chat.jpg", MediaList::Images, true}, Case{"drapsue.bmp", MediaList::Images, true},
          Case{"PHOTO.JPG", MediaList::Images, false}, Case{"photo.Jpg", MediaList::Images, false},
          Case{"chat.jpg", MediaList::Sounds, false}, Case{"cloche.wav", MediaList::Sounds, false}}) {
        const FileClickOutcome out = clickMediaFile(c.name, folder, c.list);
        EXPECT_EQ(out.nameBox, c.name);
        EXPECT_EQ(out.preview.has_value(), c.preview) << c.name;
        if (c.preview) {
            EXPECT_EQ(*out.preview, folder / c.name);
        }
    }
}

TEST(MediaAttachment, soundKindFollowsTheEndingOfTheName) {
    struct Case {
        const char* name;
        std::int16_t current, kind;
    };
    for (const Case c : {Case{"frere.mid", 0, 1}, Case{"FRERE.MID", 10, 1}, Case{"cloche.wav", 0, 2},
                         Case{"Cloche.Wav", 12, 2}, Case{"air.mp3", 0, 3}, Case{"air.ogg", 12, 12},
                         Case{"air.ogg", 0, 0}, Case{"cloche.wav ", 0, 2}}) {
        EXPECT_EQ(soundKind(c.name, c.current), c.kind) << c.name;
    }
}

TEST(MediaAttachment, attachingAPictureOrASound) {
    const fs::path folder = "/prog/BASE";
    AttachOutcome pic = attachMedia("chat.jpg", folder, MediaList::Images, 2);
    EXPECT_TRUE(pic.accepted);
    EXPECT_TRUE(pic.picture);
    EXPECT_EQ(pic.mediaName, "chat.jpg");
    EXPECT_EQ(pic.mediaKind, 10);
    EXPECT_EQ(pic.picturePath, folder / "chat.jpg");
    EXPECT_EQ(pic.label, "chat.jpg");

    // Capitals give no preview but attach all the same.
    pic = attachMedia("PHOTO.JPG", folder, MediaList::Images, 0);
    EXPECT_TRUE(pic.accepted);
    EXPECT_EQ(pic.mediaKind, 10);

    const AttachOutcome sound = attachMedia("cloche.wav", folder, MediaList::Sounds, 12);
    EXPECT_TRUE(sound.accepted);
    EXPECT_FALSE(sound.picture);
    EXPECT_EQ(sound.mediaName, "cloche.wav");
    EXPECT_EQ(sound.mediaKind, 2);
    EXPECT_EQ(sound.label, "cloche.wav");
}

TEST(MediaAttachment, attachRefusesAnEmptyBoxAndPaths) {
    for (const char* name : {"", "   "}) {
        const AttachOutcome out = attachMedia(name, "/m", MediaList::Images, 0);
        EXPECT_FALSE(out.accepted);
        EXPECT_EQ(out.message, "Vous devez sélectionnez un fichier à ouvrir ou ANNULER");
    }
    for (const char* name : {"../x.jpg", "a/b.jpg", "a\\b.wav", ".."}) {
        const AttachOutcome out = attachMedia(name, "/m", MediaList::Sounds, 0);
        EXPECT_FALSE(out.accepted) << name;
        EXPECT_NE(out.message.find("refusé"), std::string::npos) << name;
    }
}

TEST(MediaAttachment, pictureSizeOptions) {
    for (int option = 0; option <= 3; ++option) EXPECT_EQ(pictureSizeKind(option), 10 + option);
}

TEST(MediaAttachment, command7SwitchesBetweenPictureAndThemes) {
    const PanelSwitch first = switchPanel("&Voir l'image");
    EXPECT_FALSE(first.themesVisible);
    EXPECT_EQ(first.caption, "&Voir les thèmes");
    const PanelSwitch second = switchPanel(first.caption);
    EXPECT_TRUE(second.themesVisible);
    EXPECT_EQ(second.caption, "&Voir l'image");
}

TEST(MediaAttachment, windowStartsInTheMediaFolderOrElseTheProgramFolder) {
    TempDir dir;
    EXPECT_EQ(mediaWindowStartFolder(dir / "neuf", dir.path()), dir.path());
    EXPECT_FALSE(fs::exists(dir / "neuf")) << "nothing is created";
    fs::create_directory(dir / "BASE");
    EXPECT_EQ(mediaWindowStartFolder(dir / "BASE", dir.path()), dir / "BASE");
}

TEST(MediaAttachment, sheetMediaStaysInsideTheMediaFolder) {
    TempDir dir;
    const fs::path media = dir / "BASE";
    fs::create_directory(media);
    std::ofstream(media / "photo.jpg") << "x";
    struct Case {
        const char* stored;
        std::optional<fs::path> path;
        bool refused;
    };
    for (const Case& c : {Case{"la440.wav", media / "la440.wav", false},
                          Case{"vacances.jpg  ", media / "vacances.jpg", false},
                          Case{"PHOTO.JPG", media / "photo.jpg", false}, Case{"", std::nullopt, false},
                          Case{"../x.wav", std::nullopt, true}, Case{"a/b.wav", std::nullopt, true},
                          Case{"a\\b.wav", std::nullopt, true}, Case{"..", std::nullopt, true},
                          Case{"/etc/passwd", std::nullopt, true}}) {
        const SheetMediaPath p = sheetMediaPath(media, c.stored);
        EXPECT_EQ(p.path, c.path) << c.stored;
        EXPECT_EQ(!p.refusal.empty(), c.refused) << c.stored;
    }
    EXPECT_EQ(sheetMediaPath(media, "../x.wav").refusal,
              "Le nom du fichier multimédia « ../x.wav » n'est pas un simple nom de fichier du dossier "
              "multimédia : "
              "il n'est pas chargé.");
}

// A file chosen outside the bank's media folder is copied in (the folder
// made when missing); a different file of that name there is never
// replaced; the same file, or one chosen in the media folder, needs nothing.
TEST(MediaAttachment, aFileFromElsewhereIsCopiedIntoTheMediaFolder) {
    TempDir dir;
    fs::create_directory(dir / "ailleurs");
    writeAll(dir / "ailleurs" / "chat.jpg", {1, 2});
    writeAll(dir / "ailleurs" / "chien.jpg", {3});

    MediaImport in = importIntoMediaFolder(dir / "ailleurs", "chat.jpg", dir / "BASE");
    EXPECT_TRUE(in.ok && in.copied);
    EXPECT_EQ(readAll(dir / "BASE" / "chat.jpg"), (std::vector<std::uint8_t>{1, 2}));

    in = importIntoMediaFolder(dir / "ailleurs", "chat.jpg", dir / "BASE");  // the same file again
    EXPECT_TRUE(in.ok && !in.copied);
    in = importIntoMediaFolder(dir / "BASE", "chat.jpg", dir / "BASE");
    EXPECT_TRUE(in.ok && !in.copied);

    writeAll(dir / "BASE" / "CHIEN.JPG", {7});
    in = importIntoMediaFolder(dir / "ailleurs", "chien.jpg", dir / "BASE");
    EXPECT_FALSE(in.ok);
    EXPECT_EQ(in.message, "Le dossier BASE du fichier de questions contient déjà un autre fichier nommé chien.jpg : "
                          "il n'est pas remplacé. Renommez le fichier choisi, ou choisissez celui du dossier BASE.");
    EXPECT_EQ(readAll(dir / "BASE" / "CHIEN.JPG"), (std::vector<std::uint8_t>{7}));
}
