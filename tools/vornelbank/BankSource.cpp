#include "BankSource.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BankFiles.h"
#include "BankLock.h"
#include "QuestionBank.h"
#include "RecordFile.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

SourceError::SourceError(const std::string& f, int l, const std::string& what)
    : std::runtime_error(f + ":" + std::to_string(l) + ": " + what), file(f), line(l) {}

namespace {

// The catalogue's bytes after its eleven names, kept through a source.
constexpr const char* kReservedKey = "octets réservés";
constexpr std::size_t kReservedAt = 11 * ThemeCatalogue::kNameWidth;
constexpr std::size_t kReservedCount = ThemeCatalogue::kSize - kReservedAt;
constexpr const char* kHexDigits = "0123456789abcdefABCDEF";

std::string unescape(const std::string& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            const char c = v[++i];
            if (c == 'n') out += '\n';
            else if (c == 'r') out += '\r';
            else if (c == '\\') out += '\\';
            else { out += '\\'; out += c; }
        } else {
            out += v[i];
        }
    }
    return out;
}

std::string escape(const std::string& v) {
    std::string out;
    for (char c : v) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

bool parseInt(const std::string& s, long& out) {
    const std::string t = trimSpaces(s);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

std::vector<std::string> splitWords(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

// A theme number 0..255 from "thème N" / "theme N" forms.
bool themePrefix(const std::string& line, std::string& rest) {
    for (const char* p : {"thème ", "theme ", "Thème ", "Theme "}) {
        const std::string pre = p;
        if (line.rfind(pre, 0) == 0) {
            rest = line.substr(pre.size());
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {
// Keys of the format, quoted in messages.
constexpr const char* kThemeKey = "Thème:";       // lint-texte: non
constexpr const char* kKeyValue = "clé: valeur";  // lint-texte: non
}  // namespace

std::string quotedKey(const std::string& key) { return "«\u00A0" + key + "\u00A0»"; }

void BankSourceParser::parse(const std::string& text, const std::string& fileName) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) { throw SourceError(fileName, lineNo, what); };
    auto current = [&]() -> QuestionRecord& {
        if (!m_inRecord) fail("une ligne " + quotedKey("Q:") + " doit ouvrir la question");
        return m_content.records.back();
    };
    auto checkText = [&](const std::string& value, std::size_t width, const char* what) {
        const std::u32string cps = utf8ToCodePoints(value);
        for (char32_t cp : cps) {
            // A zero byte would end the stored text there.
            if (cp == 0) fail(std::string(what) + "\u00A0: caractère nul impossible à enregistrer");
            if (cp == 0xFFFD || unicodeToCp1252(cp) == 0)
                fail(std::string(what) + "\u00A0: caractère impossible à enregistrer en Windows-1252");
        }
        if (cps.size() > width)
            fail(std::string(what) + "\u00A0: " + std::to_string(cps.size()) + " caractères, " +
                 std::to_string(width) + " au plus");
    };

    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trimSpaces(line);
        if (t.empty() || t[0] == '#') continue;

        std::string rest;
        if (t.front() == '[' && t.back() == ']') {
            std::string inner = trimSpaces(t.substr(1, t.size() - 2));
            long n = -1;
            if (!themePrefix(inner, rest) || !parseInt(rest, n) || n < 0 || n > 255)
                fail("section attendue sous la forme [thème N], N de 0 à 255");
            m_theme = static_cast<int>(n);
            m_inRecord = false;
            continue;
        }
        if (t.rfind(kReservedKey, 0) == 0) {
            const auto eq = t.find('=');
            const std::string hex = eq == std::string::npos ? "" : trimSpaces(t.substr(eq + 1));
            if (hex.size() != 2 * kReservedCount || hex.find_first_not_of(kHexDigits) != std::string::npos)
                fail("«\u00A0octets réservés =\u00A0» attend " + std::to_string(kReservedCount) +
                     " octets en hexadécimal");
            for (std::size_t i = 0; i < kReservedCount; ++i)
                m_content.catalogue.bytes[kReservedAt + i] =
                    static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
            continue;
        }
        if (themePrefix(t, rest)) {
            const auto eq = rest.find('=');
            long n = -1;
            if (eq == std::string::npos || !parseInt(rest.substr(0, eq), n) || n < 0 || n > 10)
                fail("nom de thème attendu sous la forme «\u00A0thème N = nom\u00A0», N de 0 à 10");
            const std::string name = unescape(trimSpaces(rest.substr(eq + 1)));
            checkText(name, ThemeCatalogue::kNameWidth, "nom de thème");
            m_content.catalogue.setName(static_cast<int>(n), name);
            continue;
        }

        const auto colon = t.find(':');
        if (colon == std::string::npos) fail("ligne " + quotedKey(kKeyValue) + " attendue");
        const std::string key = t.substr(0, colon);
        const std::string value = unescape(trimSpaces(t.substr(colon + 1)));

        if (key == "Q") {
            m_content.records.emplace_back();
            m_levels.push_back(0);
            m_inRecord = true;
            checkText(value, QuestionRecord::kQuestionWidth, "question");
            auto& r = m_content.records.back();
            r.setQuestion(value);
            for (int i = 0; i < 3; ++i) r.setReponse(i, "");
            r.setExplic("");
            r.setAuteur("");
            r.setFileMedia("");
            r.setTheme(static_cast<std::uint8_t>(m_theme));
        } else if (key == "R1" || key == "R2" || key == "R3") {
            checkText(value, QuestionRecord::kReponseWidth, "réponse");
            current().setReponse(key[1] - '1', value);
        } else if (key == "Explic") {
            checkText(value, QuestionRecord::kExplicWidth, "explication");
            current().setExplic(value);
        } else if (key == "Auteur") {
            checkText(value, QuestionRecord::kAuteurWidth, "auteur");
            current().setAuteur(value);
        } else if (key == "Bonne") {
            auto& r = current();
            const auto w = splitWords(value);
            long a = 0;
            if (w.size() == 1 && parseInt(w[0], a) && a >= 1 && a <= 3) {
                for (int i = 0; i < 3; ++i) r.setBonneReponse(i, i == a - 1 ? -1 : 0);
            } else if (w.size() == 3) {
                for (int i = 0; i < 3; ++i) {
                    long f = 0;
                    if (!parseInt(w[i], f) || f < -32768 || f > 32767) fail("drapeau de réponse invalide");
                    r.setBonneReponse(i, static_cast<std::int16_t>(f));
                }
            } else {
                fail(quotedKey("Bonne:") + " attend 1, 2 ou 3, ou trois drapeaux");
            }
        } else if (key == "Niveau") {
            long n = 0;
            current();
            if (!parseInt(value, n) || n < 1 || n > 3) fail(quotedKey("Niveau:") + " attend 1, 2 ou 3");
            m_levels.back() = static_cast<int>(n);
        } else if (key == "Marque") {
            long m = 0;
            if (!parseInt(value, m) || m < -32768 || m > 32767)
                fail(quotedKey("Marque:") + " attend un nombre");
            current().setMarquage(static_cast<std::int16_t>(m));
        } else if (key == "Theme" || key == "Thème") {
            long n = 0;
            if (!parseInt(value, n) || n < 0 || n > 255)
                fail(quotedKey(kThemeKey) + " attend un nombre de 0 à 255");
            current().setTheme(static_cast<std::uint8_t>(n));
        } else if (key == "Media") {
            auto& r = current();
            const auto sp = value.find_last_of(' ');
            const std::string kindText = sp == std::string::npos ? value : value.substr(sp + 1);
            const std::string name = sp == std::string::npos ? "" : trimSpaces(value.substr(0, sp));
            long kind = 0;
            if (!parseInt(kindText, kind) || kind < -32768 || kind > 32767)
                fail(quotedKey("Media:") + " attend un nom de fichier puis un type");
            checkText(name, QuestionRecord::kFileMediaWidth, "fichier média");
            r.setFileMedia(name);
            r.setTypeMedia(static_cast<std::int16_t>(kind));
        } else {
            fail("clé inconnue " + quotedKey(key));
        }
    }
}

std::string exportSource(const BankContent& bank) {
    std::ostringstream out;
    out << "# Banque de questions Vornel\n";
    // A name never written (all zero bytes) is left out, so that it stays
    // so; an empty name written by the editor (spaces) is kept.
    const auto& names = bank.catalogue.bytes;
    for (int i = 0; i <= 10; ++i) {
        const auto first = names.begin() + i * static_cast<std::ptrdiff_t>(ThemeCatalogue::kNameWidth);
        if (std::all_of(first, first + ThemeCatalogue::kNameWidth, [](std::uint8_t b) { return b == 0; })) continue;
        out << "thème " << i << " = " << escape(bank.catalogue.name(i)) << "\n";
    }
    if (std::any_of(names.begin() + kReservedAt, names.end(), [](std::uint8_t b) { return b != 0; })) {
        static const char digits[] = "0123456789abcdef";
        out << kReservedKey << " = ";
        for (std::size_t i = kReservedAt; i < names.size(); ++i) out << digits[names[i] >> 4] << digits[names[i] & 15];
        out << "\n";
    }
    int theme = -1;
    for (const auto& r : bank.records) {
        if (r.theme() != theme) {
            theme = r.theme();
            out << "\n[thème " << theme << "]\n";
        }
        out << "\nQ: " << escape(r.question()) << "\n";
        for (int i = 0; i < 3; ++i) out << "R" << (i + 1) << ": " << escape(r.reponse(i)) << "\n";
        const int a = r.correctAnswer();
        int flagsSet = 0;
        bool simple = true;
        for (int i = 0; i < 3; ++i) {
            if (r.bonneReponse(i) == -1) ++flagsSet;
            else if (r.bonneReponse(i) != 0) simple = false;
        }
        if (simple && flagsSet == 1) out << "Bonne: " << (a + 1) << "\n";
        else out << "Bonne: " << r.bonneReponse(0) << " " << r.bonneReponse(1) << " " << r.bonneReponse(2) << "\n";
        out << "Explic: " << escape(r.explic()) << "\n";
        if (!r.auteur().empty()) out << "Auteur: " << escape(r.auteur()) << "\n";
        if (r.marquage() != 0) out << "Marque: " << r.marquage() << "\n";
        if (!r.fileMedia().empty() || r.typeMedia() != 0) {
            out << "Media: ";
            if (!r.fileMedia().empty()) out << escape(r.fileMedia()) << " ";
            out << r.typeMedia() << "\n";
        }
    }
    return out.str();
}

std::string readWholeFile(const std::string& path) {
    FileRead r = readFileStart(findFileNoCase(path));
    switch (r.status) {
        case FileRead::Status::Read: return std::move(r.bytes);
        case FileRead::Status::Missing:
            throw std::runtime_error("fichier introuvable\u00A0: " + path);
        case FileRead::Status::NotAFile: throw std::runtime_error(path + " n'est pas un fichier");
        case FileRead::Status::Unreadable: break;
    }
    throw std::runtime_error("lecture impossible\u00A0: " + path);
}

BankContent loadBank(const std::string& bankPath) {
    const fs::path path = findFileNoCase(bankPath);
    finishInterruptedCommit(path);  // the bank and its catalogue of one moment
    const std::string bytes = readWholeFile(bankPath);
    BankContent c;
    const std::size_t n = bytes.size() / QuestionRecord::kSize;
    c.records.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(c.records[i].bytes.data(), bytes.data() + i * QuestionRecord::kSize, QuestionRecord::kSize);
    const fs::path cat = findFileNoCase(path.parent_path() / catalogueName(path.filename().string()));
    const FileRead catalogue = readFileStart(cat, ThemeCatalogue::kSize);
    if (catalogue.status == FileRead::Status::Unreadable)
        throw std::runtime_error("lecture impossible\u00A0: " + cat.string());
    // A short catalogue reads its missing bytes as zero.
    std::memcpy(c.catalogue.bytes.data(), catalogue.bytes.data(), catalogue.bytes.size());
    return c;
}

void saveBank(const BankContent& bank, const std::string& bankPath) {
    if (bank.records.size() > static_cast<std::size_t>(kMaxRecords))
        throw std::runtime_error("la banque aurait " + std::to_string(bank.records.size()) + " questions, " +
                                 std::to_string(kMaxRecords) + " au plus\u00A0: rien n'est écrit");
    const fs::path path = findFileNoCase(bankPath);
    const fs::path cat = findFileNoCase(path.parent_path() / catalogueName(path.filename().string()));
    std::error_code ec;
    for (const fs::path& target : {path, cat})
        if (fs::exists(fs::symlink_status(target, ec)) && !isRegularFile(target))
            throw std::runtime_error(target.string() + " n'est pas un fichier\u00A0: rien n'est écrit");

    if (fs::is_symlink(path, ec))
        throw std::runtime_error(
            path.string() + " est un lien symbolique, Vornel n'écrit pas au travers\u00A0: rien n'est écrit");
    std::string refusal;
    const auto lock = BankLock::take(path, "build", refusal);
    if (!lock) throw std::runtime_error(refusal + "\u00A0: rien n'est écrit");

    // Both new files are complete before either is put in place, and they
    // are put in place together.
    const fs::path bankTemp = asidePath(path), catTemp = asidePath(cat);
    const auto writeTemp = [&](const fs::path& temp, const std::uint8_t* data, std::size_t size) {
        fs::remove(temp, ec);
        RecordFile f;
        return f.open(temp, 1) && f.writeMany(1, static_cast<std::int64_t>(size), data) && f.flush();
    };
    std::vector<std::uint8_t> all(bank.records.size() * QuestionRecord::kSize);
    for (std::size_t i = 0; i < bank.records.size(); ++i)
        std::memcpy(all.data() + i * QuestionRecord::kSize, bank.records[i].bytes.data(), QuestionRecord::kSize);
    const bool ok = writeTemp(bankTemp, all.data(), all.size()) &&
                    writeTemp(catTemp, bank.catalogue.bytes.data(), bank.catalogue.bytes.size()) &&
                    commitBankFiles(path, {path, cat});
    if (!ok) {
        fs::remove(bankTemp, ec);
        fs::remove(catTemp, ec);
        throw std::runtime_error("écriture impossible\u00A0: " + bankPath);
    }
}

}  // namespace vornel
