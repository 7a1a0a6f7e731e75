/*
 * Gives each test its own folder under the system temporary directory and removes it, with all its
 * contents, when the object is destroyed. Free helpers read and write whole files as bytes and
 * make entries that stand where a file is expected.
 */
#include "TempDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vornel::test {

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "vornel-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so the string holds the real name
    // afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The working directory is restored before removal, and the error_code overloads keep the
    // destructor from throwing.
    if (m_entered) fs::current_path(m_previous, ec);
    fs::remove_all(m_path, ec);
}

void TempDir::enter() {
    // Only the first call records the previous directory, so after repeated calls the destructor
    // still goes back to where the test started.
    if (!m_entered) m_previous = fs::current_path();
    fs::current_path(m_path);
    m_entered = true;
}

std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void makeNotAFile(const fs::path& p, NotAFile kind) {
    switch (kind) {
        case NotAFile::Folder: fs::create_directory(p); return;
        case NotAFile::Fifo:
            if (::mkfifo(p.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
            return;
        // The link points to its own file name relative to its folder, so resolving it loops back
        // to itself.
        case NotAFile::LinkLoop: fs::create_symlink(p.filename(), p); return;
    }
}

const char* kindName(NotAFile kind) {
    switch (kind) {
        case NotAFile::Folder: return "folder";
        case NotAFile::Fifo: return "fifo";
        case NotAFile::LinkLoop: return "link loop";
    }
    return "?";
}

}  // namespace vornel::test
