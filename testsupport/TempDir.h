#pragma once
// A fresh temporary folder for one test, removed afterwards. `enter()`
// makes it the working directory (the program folder of the code under
// test) until the object is destroyed.

#include <filesystem>
#include <string>
#include <vector>
#include <cstdint>

namespace vornel::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    void enter();

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
    bool m_entered = false;
};

std::vector<std::uint8_t> readAll(const std::filesystem::path& p);
void writeAll(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes);

// What can stand where a file is expected: a folder, a FIFO (a plain open
// for reading waits for a writer), a link to itself (unreadable, even by
// root).
enum class NotAFile { Folder, Fifo, LinkLoop };
inline constexpr NotAFile kNotAFileKinds[] = {NotAFile::Folder, NotAFile::Fifo, NotAFile::LinkLoop};
void makeNotAFile(const std::filesystem::path& p, NotAFile kind);
const char* kindName(NotAFile kind);

}  // namespace vornel::test
