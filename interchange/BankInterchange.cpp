/*
 * Imports questions from a text file into a fixed-record question bank, with its theme catalogue
 * and its media folder, and exports a bank back to text. importFileIntoBank parses the file, takes
 * the bank lock and loads the existing records and catalogue. It then lets takeQuestions convert
 * the questions while MediaStaging gives each media a short name and holds its bytes. Media files
 * are written first, then the new bank and catalogue are built as aside copies and committed
 * together; a failure removes the asides and the staged media. exportBank loads records and
 * catalogue, turns them into ExportQuestion values through exportQuestions and hands them to
 * writeQuestions.
 */
#include "BankInterchange.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "BankFiles.h"
#include "BankLock.h"
#include "QuestionBank.h"
#include "SourceText.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel::interchange {

// Candidates are tried in order and the callback judges each one; the first Free or SameContent
// name is returned, with present set for SameContent. For a cleaned stem "abcdefghij" and ".png",
// n=0 tries "abcdefgh.png", and n=1 cuts the stem to 8-2=6 and tries "abcdef_1.png".
ShortMediaName shortMediaName(const std::string& leaf, const std::function<NameUse(const std::string&)>& use) {
    std::string stem = fs::path(leaf).stem().string();
    // The extension is lower-cased and the four-letter ".jpeg" and ".midi" shortened, so every
    // extension stays within three letters.
    std::string ext = toLowerText(fs::path(leaf).extension().string());
    if (ext == ".jpeg") ext = ".jpg";
    if (ext == ".midi") ext = ".mid";
    std::string plain;
    for (char c : foldName(toWindows1252Range(stem))) {
        const auto u = static_cast<unsigned char>(c);
        // Any byte that is not an ASCII letter, digit or hyphen becomes '_'.
        plain += (std::isalnum(u) || c == '-') && u < 0x80 ? c : '_';
    }
    // Underscores left at the cut are dropped; if nothing remains, "media" (itself cut to n)
    // stands in, so "___" gives "media".
    const auto cut = [](std::string s, std::size_t n) {
        s = s.substr(0, n);
        while (!s.empty() && s.back() == '_') s.pop_back();
        return s.empty() ? std::string("media").substr(0, n) : s;
    };
    const bool plainStem = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && (std::isalnum(u) || c == '-' || c == '_');
    });
    // The leaf is tried unchanged only when its stem is already plain ASCII, its extension needed
    // no change, and the whole name fits the record's media field.
    const bool fits = plainStem && ext == toLowerText(fs::path(leaf).extension().string()) &&
                      leaf.size() <= QuestionRecord::kFileMediaWidth;
    // Up to "_9999999": a suffix of eight characters leaves no stem.
    for (int n = 0; n < 10000000; ++n) {
        std::string candidate;
        if (n == 0) {
            candidate = fits ? leaf : cut(plain, 8) + ext;
        } else {
            std::string suffix = std::to_string(n);
            suffix.insert(suffix.begin(), '_');  // not "_" + ...: a false -Wrestrict of GCC 12 at -O3
            candidate = cut(plain, 8 - suffix.size()) + suffix + ext;
        }
        // OtherContent means the name belongs to a different file, so the loop moves on to the
        // next suffix.
        switch (use(candidate)) {
            case NameUse::Free: return {candidate, false};
            case NameUse::SameContent: return {candidate, true};
            case NameUse::OtherContent: break;
        }
    }
    // Empty name with present false; callers take an empty name to mean no media.
    return {};  // every name taken
}

// The catalogue and media folder sit in the bank's own folder, named from the bank's file name.
BankPaths bankPathsBeside(const fs::path& bank) {
    const std::string name = bank.filename().string();
    const fs::path folder = bank.parent_path();
    return {bank, folder / catalogueName(name), folder / mediaFolderName(name)};
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns nullopt for a path that is not a regular file, a failed open or a short read. Opening at
// the end gives the size through tellg, clamped to 0 if tellg fails.
std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string s(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    if (in.gcount() != static_cast<std::streamsize>(s.size())) return std::nullopt;
    return s;
}

// The stream is checked after close, so an error raised while flushing also counts as failure.
bool writeBytes(const fs::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    return static_cast<bool>(out);
}

// The media files an import adds, under names a record can hold.
class MediaStaging {
public:
    // folder receives the media; sourceFolder is where the imported file lies and is searched for
    // media the question does not carry inline.
    MediaStaging(const fs::path& folder, const fs::path& sourceFolder)
        : m_folder(folder), m_source(sourceFolder) {}

    // Order of checks: empty name, control characters, unknown type; the last two leave a note.
    // Bytes come from the question, else from a file of that name beside the source. Without
    // bytes, the record may still name a file already in the media folder if the name fits the
    // field; otherwise the bytes are placed under a short name.
    void attach(const SourceQuestion& q, QuestionRecord& r, std::vector<std::string>& notes) {
        const std::string leaf = fs::path(q.mediaName).filename().string();
        const std::int16_t kind = mediaKindForName(leaf);
        if (leaf.empty()) return;
        // A name is taken as written: one holding a control character (a
        // NUL from "%00" would end it early and name another file) is no
        // file name.
        if (std::any_of(leaf.begin(), leaf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            std::string shown = leaf;
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';
            notes.push_back("média " + guillemets(shown) +
                            "\u00A0: nom de fichier invalide, question prise sans média");
            return;
        }
        if (kind == 0) {
            notes.push_back("média " + guillemets(leaf) +
                            " d'un type que Vornel ne lit pas\u00A0: question prise sans média");
            return;
        }
        std::optional<Bytes> data = q.mediaData;
        if (!data) {
            // findFileNoCase lets "Photo.JPG" beside the source match a question naming
            // "photo.jpg".
            if (auto beside = readFile(findFileNoCase(m_source / leaf)))
                data = Bytes(beside->begin(), beside->end());
        }
        if (!data) {
            const fs::path there = mediaFilePath(m_folder, leaf);
            std::error_code ec;
            // charCount is compared with the field width, so the limit is in characters, not
            // bytes.
            if (charCount(leaf) <= QuestionRecord::kFileMediaWidth && !there.empty() &&
                fs::is_regular_file(there, ec)) {
                r.setFileMedia(leaf);
                r.setTypeMedia(kind);
            } else {
                notes.push_back("média " + guillemets(leaf) +
                                " introuvable\u00A0: question prise sans média");
            }
            return;
        }
        const std::string stored = place(leaf, *data);
        if (stored.empty()) {
            notes.push_back("média " + guillemets(leaf) +
                            "\u00A0: aucun nom libre dans le dossier des médias");
            return;
        }
        // The user is told when the media was stored under a different name from the one written.
        if (stored != leaf)
            notes.push_back("média " + guillemets(leaf) + " enregistré sous le nom " + guillemets(stored));
        r.setFileMedia(stored);
        r.setTypeMedia(kind);
    }

    // Writes the new files; false when one could not be written.
    bool write() {
        // With nothing staged, the media folder is not even created.
        if (m_new.empty()) return true;
        std::error_code ec;
        // create_directories returns false when the folder already existed, so undo() removes only
        // a folder this import made.
        m_madeFolder = fs::create_directories(m_folder, ec);
        for (const auto& [key, file] : m_new) {
            const auto& bytes = file.second;  // a lambda cannot capture a structured binding in clang 14
            // Each file is written to a temporary path through the callback; the first failure
            // stops the loop, and the files already written are in m_written for undo().
            const bool ok = replaceFileSafely(m_folder / file.first, [&](const fs::path& temp) {
                return writeBytes(temp, reinterpret_cast<const char*>(bytes.data()), bytes.size());
            });
            if (!ok) return false;
            m_written.push_back(m_folder / file.first);
        }
        return true;
    }

    // Removes what write() added, after a failed import.
    void undo() {
        std::error_code ec;
        for (const auto& f : m_written) fs::remove(f, ec);
        m_written.clear();
        // Removing a directory fails while it still holds files; the error is ignored through ec.
        if (m_madeFolder) fs::remove(m_folder, ec);  // only when left empty
    }

private:
    // A short name (8 + 1 + 3 characters) for `leaf`: its own when it fits
    // and is free, or names the same content already.
    std::string place(const std::string& leaf, const Bytes& data) {
        // Staged names are checked first by lower-case key, so two imported media whose names
        // differ only in case cannot both claim one name; otherwise an existing file is compared
        // byte for byte.
        const ShortMediaName chosen = shortMediaName(leaf, [&](const std::string& candidate) {
            const auto staged = m_new.find(toLowerText(candidate));
            if (staged != m_new.end())
                return staged->second.second == data ? NameUse::SameContent : NameUse::OtherContent;
            const fs::path existing = findFileNoCase(m_folder / candidate);
            std::error_code ec;
            if (!fs::exists(existing, ec)) return NameUse::Free;
            const auto old = readFile(existing);
            // Equal sizes are checked first because the three-iterator std::equal reads data only
            // as far as old's length.
            const bool same = old && old->size() == data.size() &&
                              std::equal(old->begin(), old->end(), data.begin(), [](char a, std::uint8_t b) {
                                  return static_cast<std::uint8_t>(a) == b;
                              });
            return same ? NameUse::SameContent : NameUse::OtherContent;
        });
        if (chosen.present) {
            // The same content under that name: an existing file keeps its own spelling.
            const auto staged = m_new.find(toLowerText(chosen.name));
            if (staged != m_new.end()) return staged->second.first;
            return findFileNoCase(m_folder / chosen.name).filename().string();
        }
        if (chosen.name.empty()) return {};  // every name taken: no media rather than another file's
        // Keyed in lower case for the case-blind lookups above; the value keeps the spelling to
        // write.
        m_new.emplace(toLowerText(chosen.name), std::make_pair(chosen.name, data));
        return chosen.name;
    }

    fs::path m_folder, m_source;
    std::vector<fs::path> m_written;
    bool m_madeFolder = false;
    // The files to write, by lower-case name: their name and content.
    std::map<std::string, std::pair<std::string, Bytes>> m_new;
};

// A catalogue is one record of names; a file far longer is something else.
constexpr std::size_t kMaxCatalogueBytes = 64 * 1024;

}  // namespace

// Throws InterchangeError on any failure and leaves the bank as it was. Returns the format used,
// takeQuestions' report and, after a write, the number of the first added record.
ImportOutcome importFileIntoBank(const fs::path& file, std::optional<FileFormat> format, const BankPaths& paths,
                                 const ImportOptions& options) {
    const auto bytes = readFile(file);
    if (!bytes) throw InterchangeError("fichier illisible\u00A0: " + file.string());
    ImportOutcome out;
    // An explicit format wins; otherwise it is guessed from the file name and content.
    const auto f = format ? format : guessFormat(file.filename().string(), *bytes);
    if (!f)
        throw InterchangeError("format de " + guillemets(file.filename().string()) +
                               " inconnu\u00A0: précisez GIFT, Moodle XML, Aiken ou CSV");
    out.format = *f;
    const std::vector<SourceQuestion> questions = readQuestions(*f, *bytes);

    const fs::path bankPath = findFileNoCase(paths.bank);
    std::error_code ec;
    // A link is not replaced by a copy (which would part it from the bank
    // it shares), nor written through.
    if (fs::is_symlink(bankPath, ec))
        throw InterchangeError("la banque est un lien symbolique, Vornel n'écrit pas au travers\u00A0: " +
                               bankPath.string());
    const bool bankExists = fs::exists(bankPath, ec);
    if (bankExists && !fs::is_regular_file(bankPath, ec))
        throw InterchangeError("la banque n'est pas un fichier\u00A0: " + bankPath.string());
    // One writer at a time, from the reading of the bank to its commit.
    std::string refusal;
    // The lock is held by this local until the function returns, so it covers everything from
    // reading the records to the commit.
    const auto lock = BankLock::take(bankPath, "import", refusal);
    if (!lock) throw InterchangeError(refusal);
    std::int64_t count = 0;
    std::vector<QuestionRecord> held;
    if (bankExists) {
        auto bank = openBank(bankPath);
        if (!bank) throw InterchangeError("banque illisible\u00A0: " + bankPath.string());
        count = recordCount(*bank);
        held.reserve(static_cast<std::size_t>(count));
        // Records are numbered from 1.
        for (std::int64_t i = 1; i <= count; ++i) held.push_back(readRecord(*bank, i));
    }
    ImportOptions withBank = options;
    // The copy of options is given the current records, so takeQuestions sees the bank as it is
    // now.
    withBank.bank = &held;
    // The catalogue's bytes, past its names included: an unreadable one is
    // never replaced by one that knows only the new themes.
    const fs::path catPath = findFileNoCase(paths.catalogue);
    // A read stopped at kMaxCatalogueBytes is flagged as truncated and refused just below.
    const FileRead catRead = readFileStart(catPath, kMaxCatalogueBytes);
    if (catRead.status == FileRead::Status::NotAFile || catRead.truncated)
        throw InterchangeError("les noms des thèmes ne sont pas un fichier de thèmes\u00A0: " +
                               catPath.string());
    if (catRead.status == FileRead::Status::Unreadable)
        throw InterchangeError("noms des thèmes illisibles\u00A0: " + catPath.string());
    // False for a missing catalogue, which then starts from a default ThemeCatalogue.
    const bool catExists = catRead.ok();
    ThemeCatalogue catalogue;
    // Only the catalogue's own size is copied; any longer bytes stay in catRead.bytes and are
    // written back later.
    if (catExists)
        std::copy_n(catRead.bytes.begin(), std::min(catRead.bytes.size(), catalogue.bytes.size()),
                    catalogue.bytes.begin());
    // Kept to tell afterwards whether takeQuestions added any theme names.
    const ThemeCatalogue before = catalogue;

    // A bare file name has an empty parent path, so media are then looked for in the current
    // folder.
    MediaStaging media(paths.mediaFolder, file.parent_path().empty() ? fs::path(".") : file.parent_path());
    // The limit is the room left below kMaxRecords, clamped to 0 so a bank already at or past it
    // accepts no record.
    const std::vector<QuestionRecord> records = takeQuestions(
        questions, catalogue, withBank, std::max<std::int64_t>(0, kMaxRecords - count), out.report,
        [&](const SourceQuestion& q, QuestionRecord& r, std::vector<std::string>& notes) {
            media.attach(q, r, notes);
        });
    // Nothing to add: no media are written and the bank and catalogue are untouched.
    if (records.empty()) return out;

    // Media go first: if they fail, they are undone before the bank is touched.
    if (!media.write()) {
        media.undo();
        throw InterchangeError("écriture impossible dans le dossier des médias " +
                               paths.mediaFolder.string());
    }
    // The new bank: the old one's bytes, the new records after its whole
    // records, then the old tail bytes (a damaged bank loses nothing).
    const fs::path bankAside = asidePath(bankPath);
    const fs::path catAside = asidePath(catPath);
    // Aside files left by an earlier attempt are cleared so they cannot be committed by mistake.
    fs::remove(bankAside, ec);
    fs::remove(catAside, ec);
    bool ok = true;
    if (bankExists) ok = fs::copy_file(bankPath, bankAside, fs::copy_options::overwrite_existing, ec) && !ec;
    if (ok) {
        auto aside = openBank(bankAside);
        ok = aside != nullptr;
        if (ok) {
            // The tail is whatever follows the last whole record, read before it is overwritten.
            const std::vector<std::uint8_t> tail = aside->file.tail();
            // The records lie end to end in the vector: one write.
            static_assert(sizeof(QuestionRecord) == QuestionRecord::kSize);
            const auto added = static_cast<std::int64_t>(records.size());
            // New records start at count+1 and the tail goes after record count+added: with 10
            // records and 3 added, records 11 to 13 are written and the tail follows 13.
            ok = aside->file.writeMany(count + 1, added, records.front().bytes.data()) &&
                 (tail.empty() || aside->file.writeTail(count + added, tail)) && aside->file.flush();
        }
    }
    // The catalogue is written when none existed before or when its names changed.
    const bool catalogueChanged = !catExists || !(catalogue == before);
    if (ok && catalogueChanged) {
        // The bytes after the names (a longer file) are kept.
        std::string bytes = catRead.bytes;
        // A shorter file is padded to the catalogue's size; bytes past it are kept as read.
        if (bytes.size() < catalogue.bytes.size()) bytes.resize(catalogue.bytes.size(), '\0');
        std::copy(catalogue.bytes.begin(), catalogue.bytes.end(), bytes.begin());
        ok = writeBytes(catAside, bytes.data(), bytes.size());
    }
    // The bank is always a target; the catalogue only when it was rewritten.
    std::vector<fs::path> targets{bankPath};
    if (catalogueChanged) targets.push_back(catPath);
    // The bank and its catalogue are put in place together.
    if (!ok || !commitBankFiles(bankPath, targets)) {
        fs::remove(bankAside, ec);
        fs::remove(catAside, ec);
        media.undo();
        throw InterchangeError("écriture impossible\u00A0: " + bankPath.string());
    }
    // The 1-based number of the first new record.
    out.firstAdded = count + 1;
    return out;
}

// Themes above 8 get no category name. Media bytes are read once per name through `read` and
// reused for every later question naming the same file; a missing file gives no bytes rather than
// an error.
std::vector<ExportQuestion> exportQuestions(const std::vector<QuestionRecord>& records,
                                            const ThemeCatalogue& catalogue, const fs::path& mediaFolder,
                                            bool withMediaData) {
    std::vector<ExportQuestion> out;
    out.reserve(records.size());
    std::map<std::string, std::optional<Bytes>> read;
    for (const auto& r : records) {
        ExportQuestion q;
        q.text = r.question();
        for (int i = 0; i < 3; ++i) q.answers[i] = r.reponse(i);
        q.right = r.correctAnswer();
        q.answerCount = r.answerCount();
        q.comment = r.explic();
        q.theme = r.theme();
        q.category = r.theme() <= 8 ? catalogue.name(r.theme()) : std::string();
        q.author = r.auteur();
        q.mediaKind = r.typeMedia();
        // A media name is exported only when the record's media kind is not None.
        if (mediaKind(q.mediaKind) != MediaKind::None) q.mediaName = r.fileMedia();
        if (withMediaData && !q.mediaName.empty()) {
            auto it = read.find(q.mediaName);
            if (it == read.end()) {
                std::optional<Bytes> data;
                const fs::path p = mediaFilePath(mediaFolder, q.mediaName);
                if (!p.empty())
                    if (auto s = readFile(p)) data = Bytes(s->begin(), s->end());
                it = read.emplace(q.mediaName, std::move(data)).first;
            }
            q.mediaData = it->second;
        }
        out.push_back(std::move(q));
    }
    return out;
}

// Throws when the bank is missing or unreadable; a missing catalogue falls back to a default one.
// Media bytes are loaded only for the Moodle format, and losses, when given, receives
// exportLosses' text for the chosen format.
std::string exportBank(FileFormat format, const BankPaths& paths, std::string* losses) {
    const fs::path bankPath = findFileNoCase(paths.bank);
    std::error_code ec;
    if (!fs::is_regular_file(bankPath, ec))
        throw InterchangeError("banque introuvable\u00A0: " + paths.bank.string());
    auto bank = openBank(bankPath);
    if (!bank) throw InterchangeError("banque illisible\u00A0: " + bankPath.string());
    std::vector<QuestionRecord> records;
    const auto n = recordCount(*bank);
    records.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 1; i <= n; ++i) records.push_back(readRecord(*bank, i));
    const fs::path catPath = findFileNoCase(paths.catalogue);
    const ThemeCatalogue catalogue =
        fs::is_regular_file(catPath, ec) ? readCatalogue(catPath) : ThemeCatalogue{};
    const auto questions =
        exportQuestions(records, catalogue, paths.mediaFolder, format == FileFormat::Moodle);
    if (losses) *losses = exportLosses(format, questions);
    return writeQuestions(format, questions);
}

// Written to a temporary file through the callback and put in place by replaceFileSafely; failure
// throws.
void writeExportFile(const fs::path& target, const std::string& content) {
    const bool ok = replaceFileSafely(
        target, [&](const fs::path& temp) { return writeBytes(temp, content.data(), content.size()); });
    if (!ok) throw InterchangeError("écriture impossible\u00A0: " + target.string());
}

}  // namespace vornel::interchange
