/*
 * Tests the media helpers on names and folders alone. They check which names a click, a listen or
 * an attach accepts, which clicks preview a picture, and how a sound's kind and a picture size's
 * kind are derived. Further tests cover the caption switch between picture and themes, and where
 * the media window starts. The last three use a TempDir: they check how a stored name becomes a
 * path inside the media folder, and how a file from elsewhere is copied in under a short free
 * name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EditorTexts.h"
#include "MediaAttachment.h"
#include "TempDir.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

TEST(MediaAttachment, longNamesAndNamesTypedWithTheirFolderAreTaken) {
    const fs::path folder = "/m";
    for (const char* name : {"vacances.jpg", "photo_bastille_1789.jpg", "éééééééée.wav"}) {
        // An empty message means the name raised no complaint.
        EXPECT_EQ(clickMediaFile(name, folder, MediaList::Images).message, "") << name;
        EXPECT_EQ(listenMediaFile(name, folder).message, "") << name;
        const AttachOutcome attach = attachMedia(name, folder, MediaList::Images, 0);
        EXPECT_TRUE(attach.accepted) << name;
        EXPECT_EQ(attach.mediaName, name);
        EXPECT_EQ(attach.sourceFolder, folder);
    }
    // Typed with its folder, a file is judged by its own name.
    const AttachOutcome typed = attachMedia("/home/prof/Documents/bastil.jpg", folder, MediaList::Images, 0);
    EXPECT_TRUE(typed.accepted);
    EXPECT_EQ(typed.mediaName, "bastil.jpg");
    EXPECT_EQ(typed.sourceFolder, fs::path("/home/prof/Documents"));
    EXPECT_EQ(typed.picturePath, fs::path("/home/prof/Documents/bastil.jpg"));
    // A relative folder part is joined to the given folder: "photos/chat.jpg" under /m has
    // /m/photos as its source.
    const AttachOutcome relative = attachMedia("photos/chat.jpg", folder, MediaList::Images, 0);
    EXPECT_EQ(relative.sourceFolder, folder / "photos");
}

TEST(MediaAttachment, previewForEveryPictureInThePictureList) {
    const fs::path folder = "/prog/BASE";
    struct Case {
        const char* name;
        MediaList list;
        bool preview;
    };
    // Only the picture list previews, for picture endings in any case, at folder/name. The sounds
    // list gives no preview even for a .jpg, and a .txt in the picture list gives none either.
    for (const Case c :
         {Case{"chat.jpg", MediaList::Images, true}, Case{"drapsue.bmp", MediaList::Images, true},
          Case{"PHOTO.JPG", MediaList::Images, true}, Case{"clap.gif", MediaList::Images, true},
          Case{"Photo.jpeg", MediaList::Images, true}, Case{"notes.txt", MediaList::Images, false},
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
    // The ending picks the kind regardless of case and trailing spaces: .mid 1, .wav 2, .mp3 3. An
    // unknown ending keeps the current kind, so air.ogg gives 12 from 12 and 0 from 0.
    for (const Case c : {Case{"frere.mid", 0, 1}, Case{"FRERE.MID", 10, 1}, Case{"cloche.wav", 0, 2},
                         Case{"Cloche.Wav", 12, 2}, Case{"air.mp3", 0, 3}, Case{"air.ogg", 12, 12},
                         Case{"air.ogg", 0, 0}, Case{"cloche.wav ", 0, 2}}) {
        EXPECT_EQ(soundKind(c.name, c.current), c.kind) << c.name;
    }
}

TEST(MediaAttachment, attachingAPictureOrASound) {
    const fs::path folder = "/prog/BASE";
    // A picture replaces the current kind 2 with 10. Its path is folder/name and its label the
    // bare name.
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

    // A sound's kind comes from its ending, so the current 12 becomes 2 for a .wav.
    const AttachOutcome sound = attachMedia("cloche.wav", folder, MediaList::Sounds, 12);
    EXPECT_TRUE(sound.accepted);
    EXPECT_FALSE(sound.picture);
    EXPECT_EQ(sound.mediaName, "cloche.wav");
    EXPECT_EQ(sound.mediaKind, 2);
    EXPECT_EQ(sound.label, "cloche.wav");
}

TEST(MediaAttachment, attachRefusesAnEmptyBoxAndPaths) {
    // A box that is empty or holds only spaces gives kNoFileChosen.
    for (const char* name : {"", "   "}) {
        const AttachOutcome out = attachMedia(name, "/m", MediaList::Images, 0);
        EXPECT_FALSE(out.accepted);
        EXPECT_EQ(out.message, kNoFileChosen);
    }
    // A backslash, "..", or a path ending in ".." is refused with a message saying it does not
    // name a file.
    for (const char* name : {"a\\b.wav", "..", "photos/.."}) {
        const AttachOutcome out = attachMedia(name, "/m", MediaList::Sounds, 0);
        EXPECT_FALSE(out.accepted) << name;
        EXPECT_NE(out.message.find("ne désigne pas un fichier"), std::string::npos) << name;
    }
}

TEST(MediaAttachment, pictureSizeOptions) {
    // Options 0 to 3 map to kinds 10 to 13.
    for (int option = 0; option <= 3; ++option) EXPECT_EQ(pictureSizeKind(option), 10 + option);
}

TEST(MediaAttachment, command7SwitchesBetweenPictureAndThemes) {
    // Feeding switchPanel its own caption back returns to the starting state.
    const PanelSwitch first = switchPanel("&Voir l'image");
    EXPECT_FALSE(first.themesVisible);
    EXPECT_EQ(first.caption, "&Voir les thèmes");
    const PanelSwitch second = switchPanel(first.caption);
    EXPECT_TRUE(second.themesVisible);
    EXPECT_EQ(second.caption, "&Voir l'image");
}

TEST(MediaAttachment, windowStartsInTheMediaFolderOrElseTheProgramFolder) {
    TempDir dir;
    // A media folder that does not exist falls back to the program folder and is left uncreated.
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
    // Trailing spaces are trimmed, and PHOTO.JPG finds the existing photo.jpg, so the lookup
    // ignores case. An empty name gives no path and no refusal. Separators, "..", and absolute
    // paths are refused.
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
    // The refusal text is the prefix, the stored name, then the suffix.
    EXPECT_EQ(sheetMediaPath(media, "../x.wav").refusal,
              std::string(editortext::kUnsafeMediaPrefix) + "../x.wav" + editortext::kUnsafeMediaSuffix);
}

// A file chosen outside the bank's media folder is copied in (the folder
// made when missing) under a name a record holds: its own when it fits and
// is free, a short one otherwise, never over a different file; the same
// file again, or one chosen in the media folder, needs nothing.
TEST(MediaAttachment, aFileFromElsewhereIsCopiedIntoTheMediaFolderUnderAShortName) {
    TempDir dir;
    fs::create_directory(dir / "ailleurs");
    writeAll(dir / "ailleurs" / "chat.jpg", {1, 2});
    writeAll(dir / "ailleurs" / "chien.jpg", {3});
    writeAll(dir / "ailleurs" / "photo_bastille_1789.jpg", {4});
    writeAll(dir / "ailleurs" / "photo_bastille_1790.jpg", {5});
    // The media folder's name contains a space, and the folder does not exist until the first
    // import.
    const fs::path media = dir / "Histoire 4e";

    MediaImport in = importIntoMediaFolder(dir / "ailleurs", "chat.jpg", media);
    EXPECT_TRUE(in.ok && in.copied);
    EXPECT_EQ(in.storedName, "chat.jpg");
    EXPECT_TRUE(in.note.empty());
    EXPECT_EQ(readAll(media / "chat.jpg"), (std::vector<std::uint8_t>{1, 2}));

    in = importIntoMediaFolder(dir / "ailleurs", "chat.jpg", media);  // the same file again
    EXPECT_TRUE(in.ok && !in.copied);
    EXPECT_EQ(in.storedName, "chat.jpg");
    in = importIntoMediaFolder(media, "chat.jpg", media);
    EXPECT_TRUE(in.ok && !in.copied);

    // Long names: shortened, and a second long name never takes the first's file.
    in = importIntoMediaFolder(dir / "ailleurs", "photo_bastille_1789.jpg", media);
    EXPECT_TRUE(in.ok && in.copied);
    EXPECT_EQ(in.storedName, "photo_ba.jpg");
    EXPECT_NE(in.note.find("photo_ba.jpg"), std::string::npos);
    in = importIntoMediaFolder(dir / "ailleurs", "photo_bastille_1790.jpg", media);
    EXPECT_EQ(in.storedName, "photo_1.jpg");
    EXPECT_EQ(readAll(media / "photo_1.jpg"), (std::vector<std::uint8_t>{5}));
    EXPECT_EQ(readAll(media / "photo_ba.jpg"), (std::vector<std::uint8_t>{4}));

    // A different file of the same name is kept; the new one gets another name.
    writeAll(media / "CHIEN.JPG", {7});
    in = importIntoMediaFolder(dir / "ailleurs", "chien.jpg", media);
    EXPECT_TRUE(in.ok && in.copied);
    EXPECT_EQ(in.storedName, "chien_1.jpg");
    EXPECT_EQ(readAll(media / "CHIEN.JPG"), (std::vector<std::uint8_t>{7}));
    EXPECT_TRUE(in.storedName.size() <= kMediaNameMax);
}
