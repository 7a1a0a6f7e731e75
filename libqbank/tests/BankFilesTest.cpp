/*
 * Tests the BankFiles helpers in temporary folders: companion names, case-insensitive lookup of
 * existing files, media names confined to their folder, whole-file replacement that keeps the old
 * file on failure, and readFileStart on regular and non-regular paths. The last test also checks
 * that RecordFile::open refuses every non-regular path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BankFiles.h"
#include "RecordFile.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;
namespace fs = std::filesystem;

TEST(BankFiles, companionNames) {
    EXPECT_EQ(mediaFolderName("BASE.QZB"), "BASE");
    // The leading space is trimmed, and the extension is dropped whatever its case.
    EXPECT_EQ(mediaFolderName(" quiz.qzb"), "quiz");
    EXPECT_EQ(std::string(kWorkingFile), "BASE.TMP");
}

TEST(BankFiles, existingFilesAreFoundWhateverTheirCase) {
    TempDir dir;
    std::ofstream(dir / "base.tmp") << "x";
    fs::create_directory(dir / "BASE");
    std::ofstream(dir / "BASE" / "Photo.JPG") << "x";
    EXPECT_EQ(findFileNoCase(dir / "BASE.TMP"), dir / "base.tmp");
    // Only the last name is matched whatever its case, so a folder given in the wrong case keeps
    // the path as written.
    EXPECT_EQ(findFileNoCase(dir / "base" / "PHOTO.jpg"), dir / "base" / "PHOTO.jpg");  // folder case is not resolved
    EXPECT_EQ(findFileNoCase(dir / "BASE" / "PHOTO.jpg"), dir / "BASE" / "Photo.JPG");
    EXPECT_EQ(findFileNoCase(dir / "NEW.QZB"), dir / "NEW.QZB");  // new files keep the name as written
}

TEST(BankFiles, mediaNamesStayInsideTheMediaFolder) {
    TempDir dir;
    struct Case { std::string name; bool allowed; };
    // Parent references, either separator, an absolute path and an empty name must all give an
    // empty path.
    const Case cases[] = {{"chat.jpg", true}, {"vacances.jpg", true}, {"../x.jpg", false},
                          {"..", false}, {"a/b.jpg", false}, {"a\\b.jpg", false}, {"/etc/pw", false},
                          {"", false}};
    for (const auto& c : cases) EXPECT_EQ(!mediaFilePath(dir.path(), c.name).empty(), c.allowed) << c.name;
}

TEST(BankFiles, safeReplacementKeepsTheOldFileWhenWritingFails) {
    TempDir dir;
    std::ofstream(dir / "bank.qzb") << "old";
    EXPECT_FALSE(replaceFileSafely(dir / "bank.qzb", [](const fs::path& temp) {
        std::ofstream(temp) << "half";
        return false;
    }));
    EXPECT_EQ(test::readAll(dir / "bank.qzb"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // Only the original file remains, so the failed attempt left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    EXPECT_TRUE(replaceFileSafely(dir / "bank.qzb", [](const fs::path& temp) {
        std::ofstream(temp) << "new";
        return true;
    }));
    EXPECT_EQ(test::readAll(dir / "bank.qzb"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));

    std::ofstream(dir / "work.tmp") << "copy";
    // Copying replaces the destination and keeps the source.
    EXPECT_TRUE(copyFileSafely(dir / "work.tmp", dir / "bank.qzb"));
    EXPECT_EQ(test::readAll(dir / "bank.qzb").size(), 4u);
    EXPECT_TRUE(fs::exists(dir / "work.tmp"));
}

TEST(BankFiles, onlyRegularFilesAreReadAndNothingWaits) {
    TempDir dir;
    test::writeAll(dir / "tips.txt", {'a', 'b', 'c', 'd'});
    const auto whole = readFileStart(dir / "tips.txt");
    EXPECT_EQ(whole.status, FileRead::Status::Read);
    EXPECT_EQ(whole.bytes, "abcd");
    EXPECT_FALSE(whole.truncated);
    // A limit of 3 on 4 bytes truncates, while a limit of exactly 4 does not.
    const auto start = readFileStart(dir / "tips.txt", 3);
    EXPECT_EQ(start.bytes, "abc");
    EXPECT_TRUE(start.truncated);
    EXPECT_FALSE(readFileStart(dir / "tips.txt", 4).truncated);
    EXPECT_EQ(readFileStart(dir / "missing.txt").status, FileRead::Status::Missing);
    EXPECT_TRUE(isRegularFile(dir / "tips.txt"));

    using test::NotAFile;
    // A link loop cannot even be examined, so it is reported as Unreadable rather than NotAFile.
    const std::pair<NotAFile, FileRead::Status> cases[] = {{NotAFile::Folder, FileRead::Status::NotAFile},
                                                           {NotAFile::Fifo, FileRead::Status::NotAFile},
                                                           {NotAFile::LinkLoop, FileRead::Status::Unreadable}};
    for (const auto& [kind, status] : cases) {
        SCOPED_TRACE(test::kindName(kind));
        const fs::path p = dir / (std::string("bad-") + test::kindName(kind));
        test::makeNotAFile(p, kind);
        EXPECT_EQ(readFileStart(p).status, status);
        EXPECT_FALSE(isRegularFile(p));
        // The record files (banks, catalogues, options) refuse it too.
        RecordFile f;
        // A folder fails the O_RDWR open and is rejected after the read-only fallback opens it. A
        // FIFO opens without waiting and is then rejected by fstat, and a link loop fails every
        // open.
        EXPECT_FALSE(f.open(p, 803));
    }
}
