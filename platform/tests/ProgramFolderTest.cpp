// The choice of the folder the programs work in, and the user's folder made
// and completed from the installed data, on temporary folders.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "ProgramFolder.h"
#include "TempDir.h"

namespace vornel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every regular file below `root` with its content, by relative path.
std::map<std::string, std::string> contents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = readText(entry);
    return files;
}

// Names in `folder` that start with `prefix`.
std::vector<std::string> namesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename());
    return names;
}

// An installation: PREFIX/bin (no data beside the programs) and
// PREFIX/share/vornel with a bank, its media folder, options and tips;
// a home folder with nothing of Vornel yet.
struct Installation {
    Installation() {
        fs::create_directories(dir / "prefix" / "bin");
        writeText(delivered() / "BASE.QZB", "questions");
        writeText(delivered() / "BASE.prm", "themes");
        writeText(delivered() / "BASE" / "drapjap.jpg", "picture");
        writeText(delivered() / "options.prm", "options");
        writeText(delivered() / "conseils.txt", "tips");
        fs::create_directories(dir / "home");
        places.executableFolder = dir / "prefix" / "bin";
        places.deliveredFolder = delivered();
        places.home = (dir / "home").string();
    }
    fs::path delivered() const { return dir / "prefix" / "share" / "vornel"; }
    fs::path user() const { return dir / "home" / ".local" / "share" / "vornel"; }
    std::map<std::string, std::string> userFiles() const {
        auto files = contents(user());
        files.erase(kDeliveryListFile);
        return files;
    }

    FolderChoice choose(const FileCopier& copy = copyRegularFile) const { return chooseProgramFolder(places, copy); }

    TempDir dir;
    FolderPlaces places;
};

class ProgramFolderTest : public ::testing::Test, public Installation {};

TEST(ProgramFolderRecognition, optionsOrDefaultBankWhateverTheirCase) {
    struct Case {
        std::vector<std::string> files;
        bool programFolder;
    };
    const std::vector<Case> cases = {
        {{"options.prm"}, true},  {{"OPTIONS.PRM"}, true},    {{"BASE.QZB"}, true},
        {{"base.qzb"}, true},     {{"conseils.txt", "twinp.mid"}, false}, {{}, false},
        {{"BASE.prm"}, false},  // a catalogue alone is no bank
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const auto& name : c.files) writeText(dir / name, "x");
        std::string names;
        for (const auto& name : c.files) names += name + " ";
        EXPECT_EQ(isProgramFolder(dir.path()), c.programFolder) << names;
    }
    TempDir dir;
    fs::create_directory(dir / "options.prm");
    EXPECT_FALSE(isProgramFolder(dir.path())) << "a folder named options.prm";
    EXPECT_FALSE(isProgramFolder(dir / "missing"));
    EXPECT_FALSE(isProgramFolder({}));
}

TEST(ProgramFolderRecognition, userFolderFollowsXdgDataHomeWhenAbsolute) {
    struct Case {
        std::optional<std::string> dataHome, home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/data/me", "/home/me", "/data/me/vornel"},
        {"/data/me/", "/home/me", "/data/me/vornel"},
        {"relative/dir", "/home/me", "/home/me/.local/share/vornel"},  // ignored, as the XDG rules say
        {"", "/home/me", "/home/me/.local/share/vornel"},
        {std::nullopt, "/home/me", "/home/me/.local/share/vornel"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        FolderPlaces places;
        places.dataHome = c.dataHome;
        places.home = c.home;
        EXPECT_EQ(userProgramFolder(places).string(), c.expected)
            << c.dataHome.value_or("(unset)") << " / " << c.home.value_or("(unset)");
    }
}

TEST_F(ProgramFolderTest, programFolderBesideTheExecutableIsUsedAsItIs) {
    writeText(places.executableFolder / "BASE.QZB", "portable questions");
    const FolderChoice choice = chooseProgramFolder(places);
    EXPECT_EQ(choice.folder, places.executableFolder);
    EXPECT_TRUE(choice.portable);
    EXPECT_TRUE(choice.error.empty());
    EXPECT_FALSE(fs::exists(dir / "home" / ".local")) << "nothing is made in the home folder";
}

TEST_F(ProgramFolderTest, firstStartCopiesTheDeliveredDataWhole) {
    const auto before = contents(delivered());
    const FolderChoice choice = chooseProgramFolder(places);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_EQ(choice.folder, user());
    EXPECT_FALSE(choice.portable);
    EXPECT_TRUE(choice.warning.empty());
    EXPECT_EQ(userFiles(), before);
    EXPECT_EQ(contents(delivered()), before) << "the installed data is only read";
    EXPECT_TRUE(namesStartingWith(user().parent_path(), ".vornel").empty()) << "no temporary folder left";

    const std::string list = readText(user() / kDeliveryListFile);
    for (const char* name : {"BASE.QZB", "BASE/drapjap.jpg", "options.prm"})
        EXPECT_NE(list.find(std::string(name) + "\n"), std::string::npos) << name;
}

TEST_F(ProgramFolderTest, copiesAreTheUsersToChangeWhateverTheInstalledFilesAllow) {
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(delivered() / "BASE.QZB", readOnly);
    fs::permissions(delivered() / "BASE" / "drapjap.jpg", readOnly);
    ASSERT_TRUE(chooseProgramFolder(places).error.empty());
    for (const char* name : {"BASE.QZB", "BASE/drapjap.jpg"})
        EXPECT_NE(fs::status(user() / name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
    EXPECT_EQ(fs::status(delivered() / "BASE.QZB").permissions(), readOnly);
}

TEST_F(ProgramFolderTest, xdgDataHomeIsWhereTheFolderIsMade) {
    places.dataHome = (dir / "xdg" / "data").string();
    const FolderChoice choice = chooseProgramFolder(places);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_EQ(choice.folder, dir / "xdg" / "data" / "vornel");
    EXPECT_TRUE(fs::is_regular_file(choice.folder / "BASE.QZB"));
    EXPECT_FALSE(fs::exists(user()));
}

TEST_F(ProgramFolderTest, laterStartsKeepTheUsersFilesAndAddNewDeliveredOnes) {
    ASSERT_TRUE(chooseProgramFolder(places).error.empty());
    // The user edits the bank, plays (best scores), deletes the tips and
    // keeps a bank of their own under a name the delivery also brings, in
    // another letter case.
    writeText(user() / "BASE.QZB", "edited questions");
    writeText(user() / "options.prm", "best scores");
    fs::remove(user() / "conseils.txt");
    writeText(user() / "cinema.qzb", "the user's own cinema bank");
    // A newer version delivers a changed bank and two new banks with their
    // media folders.
    writeText(delivered() / "BASE.QZB", "questions, second edition");
    writeText(delivered() / "CINEMA.QZB", "cinema questions");
    writeText(delivered() / "CINEMA.prm", "cinema themes");
    writeText(delivered() / "CINEMA" / "affiche.jpg", "poster");
    writeText(delivered() / "INFORMAT.QZB", "computing questions");
    writeText(delivered() / "BASE" / "nouveau.wav", "new sound");

    const FolderChoice choice = chooseProgramFolder(places);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_TRUE(choice.warning.empty()) << choice.warning;
    EXPECT_EQ(choice.folder, user());
    const std::map<std::string, std::string> expected = {
        {"BASE.QZB", "edited questions"},
        {"BASE.prm", "themes"},
        {"BASE/drapjap.jpg", "picture"},
        {"BASE/nouveau.wav", "new sound"},
        {"options.prm", "best scores"},
        {"cinema.qzb", "the user's own cinema bank"},
        {"CINEMA.prm", "cinema themes"},
        {"CINEMA/affiche.jpg", "poster"},
        {"INFORMAT.QZB", "computing questions"},
    };
    EXPECT_EQ(userFiles(), expected) << "conseils.txt was deleted by the user and stays deleted";

    // A third start changes nothing.
    ASSERT_TRUE(chooseProgramFolder(places).error.empty());
    EXPECT_EQ(userFiles(), expected);
}

TEST_F(ProgramFolderTest, folderWithoutItsListTakesWhatIsMissingAndKeepsTheRest) {
    // A folder made by hand (or whose list was lost): nothing is replaced.
    writeText(user() / "BASE.QZB", "mine");
    const FolderChoice choice = chooseProgramFolder(places);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_EQ(readText(user() / "BASE.QZB"), "mine");
    EXPECT_EQ(readText(user() / "options.prm"), "options");
    EXPECT_EQ(readText(user() / "BASE" / "drapjap.jpg"), "picture");
}

TEST_F(ProgramFolderTest, interruptedFirstStartLeavesNothingTakenForAWholeFolder) {
    // A first start whose process died while copying: its half copy sits
    // beside the place of the folder under its temporary name.
    const fs::path abandoned = user().parent_path() / ".vornel-nouveau-999999999";
    writeText(abandoned / "BASE.QZB", "quest");
    const FolderChoice choice = chooseProgramFolder(places);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_EQ(userFiles(), contents(delivered()));
    EXPECT_FALSE(fs::exists(abandoned)) << "the abandoned copy is cleared away";
}

TEST_F(ProgramFolderTest, anotherStartFinishingFirstWins) {
    // Two first starts at once: the other one renames its copy into place
    // while this one is copying.
    bool first = true;
    const FileCopier racing = [&](const fs::path& from, const fs::path& to, std::error_code& ec) {
        if (first) {
            first = false;
            writeText(user() / "BASE.QZB", "the other start's copy");
        }
        copyRegularFile(from, to, ec);
    };
    const FolderChoice choice = chooseProgramFolder(places, racing);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_EQ(choice.folder, user());
    EXPECT_EQ(readText(user() / "BASE.QZB"), "the other start's copy");
    EXPECT_TRUE(namesStartingWith(user().parent_path(), ".vornel").empty());
}

// A disk that fills up after `room` files: the file that does not fit is
// left half written, as a real full disk leaves it.
FileCopier diskFullAfter(int room) {
    return [room](const fs::path& from, const fs::path& to, std::error_code& ec) mutable {
        if (room-- > 0) return copyRegularFile(from, to, ec);
        writeText(to, readText(from).substr(0, 2));
        ec = std::make_error_code(std::errc::no_space_on_device);
    };
}

TEST_F(ProgramFolderTest, diskFullOnFirstStartLeavesNoFolderAndSaysSo) {
    const FolderChoice choice = chooseProgramFolder(places, diskFullAfter(2));
    EXPECT_TRUE(choice.folder.empty());
    EXPECT_NE(choice.error.find("Le disque est plein."), std::string::npos) << choice.error;
    EXPECT_NE(choice.error.find(user().string()), std::string::npos) << "the message names the folder";
    EXPECT_FALSE(fs::exists(user()));
    EXPECT_TRUE(namesStartingWith(user().parent_path(), ".vornel").empty()) << "the half copy is removed";

    // Once there is room, the next start makes the folder.
    const FolderChoice again = chooseProgramFolder(places);
    ASSERT_TRUE(again.error.empty()) << again.error;
    EXPECT_EQ(userFiles(), contents(delivered()));
}

TEST_F(ProgramFolderTest, diskFullAddingANewFileWarnsAndAddsItNextTime) {
    ASSERT_TRUE(chooseProgramFolder(places).error.empty());
    writeText(delivered() / "CINEMA.QZB", "cinema questions");
    const FolderChoice choice = chooseProgramFolder(places, diskFullAfter(0));
    EXPECT_EQ(choice.folder, user()) << "the folder stays usable";
    EXPECT_TRUE(choice.error.empty());
    EXPECT_NE(choice.warning.find("CINEMA.QZB"), std::string::npos) << choice.warning;
    EXPECT_NE(choice.warning.find("Le disque est plein."), std::string::npos) << choice.warning;
    EXPECT_FALSE(fs::exists(user() / "CINEMA.QZB")) << "no half file under the bank's name";
    EXPECT_FALSE(fs::exists(user() / "CINEMA.QZB.vornel-part"));

    const FolderChoice again = chooseProgramFolder(places);
    EXPECT_TRUE(again.warning.empty()) << again.warning;
    EXPECT_EQ(readText(user() / "CINEMA.QZB"), "cinema questions");
}

TEST(ProgramFolderErrors, startsThatCannotWorkSayWhyNamingTheFolder) {
    struct Case {
        const char* what;
        std::function<void(Installation&)> arrange;
        std::string expectedPart;  // a part of the message; "{user}" and "{data}" stand for the folders
    };
    const std::vector<Case> cases = {
        {"installed data missing",
         [](Installation& t) { fs::remove_all(t.delivered()); },
         "Les données de Vornel sont introuvables\u00A0:\n{data}"},
        {"installed data damaged",
         [](Installation& t) {
             fs::remove(t.delivered() / "BASE.QZB");
             fs::remove(t.delivered() / "options.prm");
         },
         "Les données de Vornel sont incomplètes ou illisibles\u00A0:\n{data}"},
        {"home folder is a file",
         [](Installation& t) {
             fs::remove_all(t.dir / "home");
             writeText(t.dir / "home", "not a folder");
         },
         "Vornel ne peut pas créer son dossier de travail\u00A0:\n{user}"},
        {"a file in the folder's place",
         [](Installation& t) { writeText(t.user(), "not a folder"); },
         "Vornel ne peut pas créer son dossier de travail\u00A0:\n{user}\n\nUn fichier porte déjà ce nom."},
        {"no home folder known",
         [](Installation& t) { t.places.home.reset(); },
         "la variable HOME n'est pas définie"},
        {"empty user folder and no installed data",
         [](Installation& t) {
             fs::create_directories(t.user());
             fs::remove_all(t.delivered());
         },
         "Les données de Vornel sont introuvables\u00A0:\n{data}"},
    };
    for (const auto& c : cases) {
        Installation t;
        c.arrange(t);
        std::string expected = c.expectedPart;
        if (auto at = expected.find("{user}"); at != std::string::npos) expected.replace(at, 6, t.user().string());
        if (auto at = expected.find("{data}"); at != std::string::npos)
            expected.replace(at, 6, t.delivered().string());
        const FolderChoice choice = t.choose();
        EXPECT_TRUE(choice.folder.empty()) << c.what;
        EXPECT_NE(choice.error.find(expected), std::string::npos) << c.what << ":\n" << choice.error;
    }
}

TEST_F(ProgramFolderTest, homeFolderWithoutWriteAccess) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes everywhere";
    fs::permissions(dir / "home", fs::perms::owner_read | fs::perms::owner_exec);
    const FolderChoice choice = chooseProgramFolder(places);
    fs::permissions(dir / "home", fs::perms::owner_all);
    EXPECT_TRUE(choice.folder.empty());
    EXPECT_NE(choice.error.find(user().string() + "\n\nL'accès est refusé."), std::string::npos) << choice.error;
}

// A delivery list that is no regular file (a FIFO would block the start)
// is not read, and brings back nothing the user deleted.
TEST(ProgramFolderHostile, aDeliveryListThatIsNoFileNeitherBlocksNorBringsBackDeletedFiles) {
    for (const auto kind : test::kNotAFileKinds) {
        Installation install;
        ASSERT_TRUE(install.choose().error.empty());
        fs::remove(install.user() / "conseils.txt");
        fs::remove(install.user() / kDeliveryListFile);
        test::makeNotAFile(install.user() / kDeliveryListFile, kind);
        const FolderChoice choice = install.choose();
        EXPECT_TRUE(choice.error.empty()) << choice.error;
        EXPECT_FALSE(fs::exists(install.user() / "conseils.txt")) << test::kindName(kind);
    }
}

// A part file planted as a link before a delivered file is added: the link
// goes, its target is never written, and the delivered file is a file.
TEST_F(ProgramFolderTest, aPlantedPartLinkIsNotWrittenThrough) {
    ASSERT_TRUE(chooseProgramFolder(places).error.empty());
    writeText(delivered() / "CINEMA.QZB", "cinema questions");
    writeText(dir / "victim", "victim");
    fs::create_symlink(dir / "victim", user() / "CINEMA.QZB.vornel-part");
    const FolderChoice choice = chooseProgramFolder(places);
    EXPECT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_EQ(readText(dir / "victim"), "victim");
    EXPECT_FALSE(fs::is_symlink(user() / "CINEMA.QZB"));
    EXPECT_EQ(readText(user() / "CINEMA.QZB"), "cinema questions");
    EXPECT_TRUE(namesStartingWith(user(), "CINEMA.QZB.").empty());
}

// Leftovers of first starts whose number no process can have are left
// alone (they once stopped both programs at start).
TEST_F(ProgramFolderTest, firstCopiesWithImpossibleNumbersAreLeftAlone) {
    const fs::path parent = user().parent_path();
    for (const char* name : {".vornel-nouveau-99999999999999999999", ".vornel-nouveau-0", ".vornel-nouveau--5"})
        fs::create_directories(parent / name);
    const FolderChoice choice = chooseProgramFolder(places);
    EXPECT_TRUE(choice.error.empty()) << choice.error;
    EXPECT_TRUE(fs::is_directory(parent / ".vornel-nouveau-99999999999999999999"));
    EXPECT_EQ(readText(user() / "BASE.QZB"), "questions");
}

}  // namespace
}  // namespace vornel
