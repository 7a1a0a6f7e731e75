#include "BankInterchange.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "BankFiles.h"
#include "QuestionBank.h"
#include "SourceText.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel::interchange {

BankPaths bankPathsBeside(const fs::path& bank) {
    const std::string name = bank.filename().string();
    const fs::path folder = bank.parent_path();
    return {bank, folder / catalogueName(name), folder / mediaFolderName(name)};
}

namespace {

using Bytes = std::vector<std::uint8_t>;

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

bool writeBytes(const fs::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    return static_cast<bool>(out);
}

// The media files an import adds, under names a record can hold.
class MediaStaging {
public:
    MediaStaging(const fs::path& folder, const fs::path& sourceFolder)
        : m_folder(folder), m_source(sourceFolder) {}

    void attach(const SourceQuestion& q, QuestionRecord& r, std::vector<std::string>& notes) {
        const std::string leaf = fs::path(q.mediaName).filename().string();
        const std::int16_t kind = mediaKindForName(leaf);
        if (leaf.empty()) return;
        if (kind == 0) {
            notes.push_back("média " + guillemets(leaf) +
                            " d'un type que Vornel ne lit pas : question prise sans média");
            return;
        }
        std::optional<Bytes> data = q.mediaData;
        if (!data) {
            if (auto beside = readFile(findFileNoCase(m_source / leaf)))
                data = Bytes(beside->begin(), beside->end());
        }
        if (!data) {
            const fs::path there = mediaFilePath(m_folder, leaf);
            std::error_code ec;
            if (charCount(leaf) <= QuestionRecord::kFileMediaWidth && !there.empty() &&
                fs::is_regular_file(there, ec)) {
                r.setFileMedia(leaf);
                r.setTypeMedia(kind);
            } else {
                notes.push_back("média " + guillemets(leaf) + " introuvable : question prise sans média");
            }
            return;
        }
        const std::string stored = place(leaf, *data);
        if (stored != leaf)
            notes.push_back("média " + guillemets(leaf) + " enregistré sous le nom " + guillemets(stored));
        r.setFileMedia(stored);
        r.setTypeMedia(kind);
    }

    // Writes the new files; false when one could not be written.
    bool write() const {
        if (m_new.empty()) return true;
        std::error_code ec;
        fs::create_directories(m_folder, ec);
        for (const auto& [key, file] : m_new) {
            const auto& bytes = file.second;  // a lambda cannot capture a structured binding in clang 14
            const bool ok = replaceFileSafely(m_folder / file.first, [&](const fs::path& temp) {
                return writeBytes(temp, reinterpret_cast<const char*>(bytes.data()), bytes.size());
            });
            if (!ok) return false;
        }
        return true;
    }

private:
    // A short name (8 + 1 + 3 characters) for `leaf`: its own when it fits
    // and is free, or names the same content already.
    std::string place(const std::string& leaf, const Bytes& data) {
        std::string stem = fs::path(leaf).stem().string();
        std::string ext = toLowerText(fs::path(leaf).extension().string());
        if (ext == ".jpeg") ext = ".jpg";
        if (ext == ".midi") ext = ".mid";
        std::string plain;
        for (char c : foldName(toWindows1252Range(stem))) {
            const auto u = static_cast<unsigned char>(c);
            plain += (std::isalnum(u) || c == '-') && u < 0x80 ? c : '_';
        }
        const auto cut = [](std::string s, std::size_t n) {
            s = s.substr(0, n);
            while (!s.empty() && s.back() == '_') s.pop_back();
            return s.empty() ? std::string("media").substr(0, n) : s;
        };
        const bool plainStem = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x80 && (std::isalnum(u) || c == '-' || c == '_');
        });
        const bool fits = plainStem && ext == toLowerText(fs::path(leaf).extension().string()) &&
                          leaf.size() <= QuestionRecord::kFileMediaWidth;
        for (int n = 0; n < 1000; ++n) {
            std::string candidate;
            if (n == 0) {
                candidate = fits ? leaf : cut(plain, 8) + ext;
            } else {
                std::string suffix = std::to_string(n);
                suffix.insert(suffix.begin(), '_');  // not "_" + ...: a false -Wrestrict of GCC 12 at -O3
                candidate = cut(plain, 8 - suffix.size()) + suffix + ext;
            }
            const std::string key = toLowerText(candidate);
            const auto staged = m_new.find(key);
            if (staged != m_new.end()) {
                if (staged->second.second == data) return staged->second.first;
                continue;
            }
            const fs::path existing = findFileNoCase(m_folder / candidate);
            std::error_code ec;
            if (fs::exists(existing, ec)) {
                const auto old = readFile(existing);
                if (old && old->size() == data.size() &&
                    std::equal(old->begin(), old->end(), data.begin(),
                               [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
                    return existing.filename().string();
                continue;
            }
            m_new.emplace(key, std::make_pair(candidate, data));
            return candidate;
        }
        return leaf;  // unreachable in practice: a thousand names taken
    }

    fs::path m_folder, m_source;
    // The files to write, by lower-case name: their name and content.
    std::map<std::string, std::pair<std::string, Bytes>> m_new;
};

fs::path asideOf(const fs::path& p) {
    fs::path t = p;
    t += ".new~";
    return t;
}

}  // namespace

ImportOutcome importFileIntoBank(const fs::path& file, std::optional<FileFormat> format, const BankPaths& paths,
                                 const ImportOptions& options) {
    const auto bytes = readFile(file);
    if (!bytes) throw InterchangeError("fichier illisible : " + file.string());
    ImportOutcome out;
    const auto f = format ? format : guessFormat(file.filename().string(), *bytes);
    if (!f)
        throw InterchangeError("format de " + guillemets(file.filename().string()) +
                               " inconnu : précisez GIFT, Moodle XML, Aiken ou CSV");
    out.format = *f;
    const std::vector<SourceQuestion> questions = readQuestions(*f, *bytes);

    const fs::path bankPath = findFileNoCase(paths.bank);
    std::error_code ec;
    const bool bankExists = fs::exists(bankPath, ec);
    if (bankExists && !fs::is_regular_file(bankPath, ec))
        throw InterchangeError("la banque n'est pas un fichier : " + bankPath.string());
    std::int64_t count = 0;
    if (bankExists) {
        auto bank = openBank(bankPath);
        if (!bank) throw InterchangeError("banque illisible : " + bankPath.string());
        count = recordCount(*bank);
    }
    const fs::path catPath = findFileNoCase(paths.catalogue);
    const bool catExists = fs::is_regular_file(catPath, ec);
    ThemeCatalogue catalogue = catExists ? readCatalogue(catPath) : ThemeCatalogue{};
    const ThemeCatalogue before = catalogue;

    MediaStaging media(paths.mediaFolder, file.parent_path().empty() ? fs::path(".") : file.parent_path());
    const std::vector<QuestionRecord> records = takeQuestions(
        questions, catalogue, options, std::max<std::int64_t>(0, kMaxRecords - count), out.report,
        [&](const SourceQuestion& q, QuestionRecord& r, std::vector<std::string>& notes) {
            media.attach(q, r, notes);
        });
    if (records.empty()) return out;

    if (!media.write())
        throw InterchangeError("écriture impossible dans le dossier des médias " +
                               paths.mediaFolder.string());
    // The new bank: the old one's bytes, the new records after its whole
    // records, then the old tail bytes (a damaged bank loses nothing).
    const fs::path bankAside = asideOf(bankPath);
    const fs::path catAside = asideOf(catPath);
    auto cleanup = [&] {
        fs::remove(bankAside, ec);
        fs::remove(catAside, ec);
    };
    fs::remove(bankAside, ec);
    bool ok = true;
    if (bankExists) ok = fs::copy_file(bankPath, bankAside, fs::copy_options::overwrite_existing, ec) && !ec;
    if (ok) {
        auto aside = openBank(bankAside);
        ok = aside != nullptr;
        if (ok) {
            const std::vector<std::uint8_t> tail = aside->file.tail();
            // The records lie end to end in the vector: one write.
            static_assert(sizeof(QuestionRecord) == QuestionRecord::kSize);
            const auto added = static_cast<std::int64_t>(records.size());
            ok = aside->file.writeMany(count + 1, added, records.front().bytes.data()) &&
                 (tail.empty() || aside->file.writeTail(count + added, tail));
        }
    }
    const bool catalogueChanged = !catExists || !(catalogue == before);
    if (ok && catalogueChanged) {
        fs::remove(catAside, ec);
        ok = writeCatalogue(catAside, catalogue);
    }
    if (!ok) {
        cleanup();
        throw InterchangeError("écriture impossible : " + bankPath.string());
    }
    if (!commitFileOver(bankAside, bankPath)) {
        cleanup();
        throw InterchangeError("écriture impossible : " + bankPath.string());
    }
    if (catalogueChanged && !commitFileOver(catAside, catPath)) {
        cleanup();
        throw InterchangeError("questions ajoutées, mais noms des thèmes impossibles à écrire : " +
                               catPath.string());
    }
    out.firstAdded = count + 1;
    return out;
}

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
        q.comment = r.explic();
        q.theme = r.theme();
        q.category = r.theme() <= 8 ? catalogue.name(r.theme()) : std::string();
        q.author = r.auteur();
        q.mediaKind = r.typeMedia();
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

std::string exportBank(FileFormat format, const BankPaths& paths) {
    const fs::path bankPath = findFileNoCase(paths.bank);
    std::error_code ec;
    if (!fs::is_regular_file(bankPath, ec))
        throw InterchangeError("banque introuvable : " + paths.bank.string());
    auto bank = openBank(bankPath);
    if (!bank) throw InterchangeError("banque illisible : " + bankPath.string());
    std::vector<QuestionRecord> records;
    const auto n = recordCount(*bank);
    records.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 1; i <= n; ++i) records.push_back(readRecord(*bank, i));
    const fs::path catPath = findFileNoCase(paths.catalogue);
    const ThemeCatalogue catalogue =
        fs::is_regular_file(catPath, ec) ? readCatalogue(catPath) : ThemeCatalogue{};
    return writeQuestions(format,
                          exportQuestions(records, catalogue, paths.mediaFolder, format == FileFormat::Moodle));
}

void writeExportFile(const fs::path& target, const std::string& content) {
    const bool ok = replaceFileSafely(
        target, [&](const fs::path& temp) { return writeBytes(temp, content.data(), content.size()); });
    if (!ok) throw InterchangeError("écriture impossible : " + target.string());
}

}  // namespace vornel::interchange
