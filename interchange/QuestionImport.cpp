#include "QuestionImport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "QuestionBank.h"
#include "SourceText.h"
#include "Text.h"

namespace vornel::interchange {

std::string ImportReport::summary() const {
    auto plural = [](std::int64_t n) { return n > 1 ? "s" : ""; };
    std::string s = std::to_string(imported) + " question" + plural(imported) + " importée" +
                    plural(imported) + ", " + std::to_string(skipped) + " ignorée" + plural(skipped);
    if (marked > 0)
        s += "\u00A0; " + std::to_string(marked) + " question" + plural(marked) + " marquée" +
             plural(marked) + " à relire dans l'éditeur";
    return s;
}

std::string ImportReport::text() const {
    std::string t = summary() + "\n";
    if (!crowded.empty()) {
        t += "les neuf thèmes sont pris\u00A0: ";
        for (std::size_t i = 0; i < crowded.size(); ++i) t += (i ? ", " : "") + guillemets(crowded[i]);
        t += (crowded.size() > 1 ? " vont" : " va") + std::string(" dans le thème ") +
             std::to_string(crowdedTheme) + "\n";
    }
    for (const auto& l : lines) t += l + "\n";
    return t;
}

namespace {

std::string place(const SourceQuestion& q) {
    const std::string words = firstWords(q.text);
    return q.where + (words.empty() ? std::string() : " " + guillemets(words)) + "\u00A0: ";
}

class ThemeChooser {
public:
    ThemeChooser(ThemeCatalogue& catalogue, int fallback, const std::vector<QuestionRecord>* bank,
                 ImportReport& report)
        : m_catalogue(catalogue), m_fallback(fallback), m_report(report) {
        if (bank)
            for (const auto& r : *bank)
                if (r.theme() < m_held.size()) m_held[r.theme()] = true;
    }

    int themeOf(const SourceQuestion& q) {
        const int theme = pick(q);
        if (theme >= 0 && theme <= 8) m_held[static_cast<std::size_t>(theme)] = true;
        return theme;
    }

private:
    int pick(const SourceQuestion& q) {
        if (q.themeIndex >= 0 && q.themeIndex <= 8) return q.themeIndex;
        if (!q.category) return m_fallback;
        const auto known = m_chosen.find(*q.category);
        if (known != m_chosen.end()) return known->second;
        const int theme = choose(*q.category);
        m_chosen[*q.category] = theme;
        return theme;
    }

    // A new category takes a theme with neither a name nor questions.
    int choose(const std::string& category) {
        std::vector<std::string> replaced;
        std::string name = trimSpaces(collapseSpaces(toWindows1252Range(category, &replaced)));
        if (charCount(name) > ThemeCatalogue::kNameWidth)
            name = trimSpaces(leftChars(name, ThemeCatalogue::kNameWidth));
        const std::string folded = foldName(name);
        int free = -1;
        for (int i = 0; i < ThemeCatalogue::kThemes; ++i) {
            const std::string existing = m_catalogue.name(i);
            if (existing.empty()) {
                if (free < 0 && !m_held[static_cast<std::size_t>(i)]) free = i;
            } else if (foldName(existing) == folded) {
                return i;
            }
        }
        if (free < 0) {
            m_report.crowded.push_back(category);
            m_report.crowdedTheme = m_fallback;
            m_report.lines.push_back("catégorie " + guillemets(category) +
                                     "\u00A0: les neuf thèmes sont pris, ses questions vont dans le thème " +
                                     std::to_string(m_fallback));
            return m_fallback;
        }
        m_catalogue.setName(free, name);
        std::string line = "nouveau thème " + std::to_string(free) + " " + guillemets(name);
        if (name != category) line += " (catégorie " + guillemets(category) + ")";
        for (std::size_t i = 0; i < replaced.size(); ++i) line += (i ? ", " : "\u00A0: ") + replaced[i];
        m_report.lines.push_back(line);
        return free;
    }

    ThemeCatalogue& m_catalogue;
    int m_fallback;
    ImportReport& m_report;
    std::map<std::string, int> m_chosen;
    std::array<bool, 9> m_held{};  // themes that hold questions
};

std::size_t wordCount(std::u32string_view text) {
    std::size_t n = 0;
    bool in = false;
    for (char32_t c : text) {
        const bool blank = c == U' ' || c == U'\n' || c == U'\t' || c == U'\r';
        if (!blank && !in) ++n;
        in = !blank;
    }
    return n;
}

// A text cut to hold in `max` characters: at the start of the word the cut
// falls in, then "…". `lostWords` receives how many words it loses.
std::string cutAtWord(const std::string& text, std::size_t max, std::size_t& lostWords) {
    const std::u32string cps = utf8ToCodePoints(text);
    lostWords = 0;
    if (cps.size() <= max) return text;
    auto blank = [](char32_t c) { return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r'; };
    std::size_t end = max - 1;  // room for "…"
    if (!blank(cps[end])) {
        std::size_t start = end;
        while (start > 0 && !blank(cps[start - 1])) --start;
        if (start > 0) end = start;  // one word longer than the field is cut inside
    }
    static constexpr std::u32string_view kTrailing = U" \n\t\r,;:-–(";
    while (end > 0 && kTrailing.find(cps[end - 1]) != std::u32string_view::npos) --end;
    const std::u32string kept = cps.substr(0, end);
    lostWords = wordCount(cps) - wordCount(kept);
    // A word cut inside is lost too.
    if (end < cps.size() && !blank(cps[end]) && end > 0 && !blank(cps[end - 1])) ++lostWords;
    return codePointsToUtf8(kept) + "…";
}

// The answers taken of a question with more than three: the right one and
// two wrong ones, the first two in the file unless some are partly right
// (then those of least credit); empty ones last. In the file's order.
std::vector<std::size_t> chooseAnswers(const std::vector<SourceAnswer>& answers) {
    std::vector<std::size_t> all(answers.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    if (answers.size() <= 3) return all;
    std::vector<std::size_t> wrong;
    std::size_t right = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i].right)
            right = i;
        else
            wrong.push_back(i);
    }
    std::stable_sort(wrong.begin(), wrong.end(), [&](std::size_t a, std::size_t b) {
        const bool emptyA = answers[a].text.empty(), emptyB = answers[b].text.empty();
        if (emptyA != emptyB) return emptyB;
        return answers[a].credit < answers[b].credit;
    });
    std::vector<std::size_t> kept = {right, wrong[0], wrong[1]};
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Why a question cannot be taken before its texts are looked at, or "".
std::string refusal(const SourceQuestion& q) {
    if (!q.kind.empty())
        return "question de type «\u00A0" + q.kind +
               "\u00A0»\u00A0: seules les questions à choix multiple sont prises";
    if (!q.skipReason.empty()) return q.skipReason;
    if (q.answers.size() < 2)
        return q.answers.empty() ? "aucune réponse\u00A0: il en faut 2 ou 3"
                                 : "une seule réponse\u00A0: il en faut 2 ou 3";
    const auto right = std::count_if(q.answers.begin(), q.answers.end(), [](auto& a) { return a.right; });
    if (right > 1) return "plusieurs bonnes réponses";
    if (right == 0) {
        const bool partly =
            std::any_of(q.answers.begin(), q.answers.end(), [](auto& a) { return a.credit > 0; });
        return partly ? "aucune réponse entièrement juste, seulement des réponses justes en partie"
                      : "aucune bonne réponse";
    }
    return {};
}

std::string percent(double credit) {
    const long rounded = std::lround(credit);
    return std::to_string(rounded) + "\u00A0%";
}

std::string duplicateKey(const QuestionRecord& r) {
    std::string key = r.question();
    for (int i = 0; i < 3; ++i) key += '\0' + r.reponse(i);
    return key;
}

}  // namespace

std::vector<QuestionRecord> takeQuestions(const std::vector<SourceQuestion>& questions,
                                          ThemeCatalogue& catalogue, const ImportOptions& options,
                                          std::int64_t room, ImportReport& report, const MediaHook& media) {
    std::vector<QuestionRecord> out;
    out.reserve(
        std::min<std::size_t>(questions.size(), static_cast<std::size_t>(std::max<std::int64_t>(room, 0))));
    ThemeChooser themes(catalogue, options.theme, options.bank, report);
    std::set<std::string> inBank;
    if (options.bank)
        for (const auto& r : *options.bank) inBank.insert(duplicateKey(r));
    std::map<std::string, std::string> taken;  // key -> where in the file
    for (const auto& q : questions) {
        std::vector<std::string> notes = q.notes;
        std::vector<std::string> changes = q.losses;  // each one marks the question
        auto skip = [&](const std::string& why) {
            ++report.skipped;
            report.lines.push_back(place(q) + why);
        };
        if (const std::string why = refusal(q); !why.empty()) {
            skip(why);
            continue;
        }
        const std::vector<std::size_t> kept = chooseAnswers(q.answers);
        if (kept.size() < q.answers.size()) {
            std::string line = "réponses laissées de côté (3 au plus)\u00A0: ";
            bool first = true;
            for (std::size_t i = 0; i < q.answers.size(); ++i) {
                if (std::find(kept.begin(), kept.end(), i) != kept.end()) continue;
                line += (first ? "" : ", ") + guillemets(firstWords(q.answers[i].text));
                first = false;
            }
            changes.push_back(line);
        }
        std::vector<std::string> replaced;
        std::string text = trimSpaces(toWindows1252Range(q.text, &replaced));
        std::vector<std::string> answers;
        for (std::size_t i : kept)
            answers.push_back(trimSpaces(toWindows1252Range(q.answers[i].text, &replaced)));
        // "True" and "False" (a spreadsheet's, an Aiken file's) in French.
        if (answers.size() == 2) {
            const auto first = truthOf(answers[0]), second = truthOf(answers[1]);
            if (first && second && *first != *second) {
                answers[0] = *first ? kTrueText : kFalseText;
                answers[1] = *second ? kTrueText : kFalseText;
            }
        }
        std::string comment = trimSpaces(toWindows1252Range(q.comment, &replaced));
        std::string author =
            trimSpaces(toWindows1252Range(q.author.empty() ? options.author : q.author, &replaced));
        int right = -1;
        for (std::size_t k = 0; k < kept.size(); ++k)
            if (q.answers[kept[k]].right) right = static_cast<int>(k);

        std::string why;
        if (text.empty()) why = "question sans texte";
        for (std::size_t k = 0; k < answers.size() && why.empty(); ++k) {
            if (!answers[k].empty()) continue;
            why = "réponse " + std::to_string(k + 1) +
                  (q.answers[kept[k]].pictureOnly ? "\u00A0: une image seule, sans texte à lire" : " vide");
        }
        if (why.empty() && unreadable(text)) why = "question illisible une fois ses caractères remplacés";
        if (why.empty() && unreadable(answers[static_cast<std::size_t>(right)]))
            why = "bonne réponse illisible une fois ses caractères remplacés (" +
                  guillemets(answers[static_cast<std::size_t>(right)]) + ")";
        // Texts longer than their boxes are cut at a word.
        bool cut = false;
        auto fit = [&](std::string& t, std::size_t max, const std::string& what) {
            const std::size_t before = charCount(t);
            if (before <= max) return true;
            std::size_t lost = 0;
            const std::string shorter = cutAtWord(t, max, lost);
            if (&t == &text && lost * 3 > wordCount(utf8ToCodePoints(t))) {
                why = "question de " + std::to_string(before) + " caractères\u00A0: la couper à " +
                      std::to_string(max) + " lui ferait perdre plus du tiers de ses mots";
                return false;
            }
            changes.push_back(what + " coupée à " + std::to_string(charCount(shorter)) + " caractères (" +
                              std::to_string(before) + " au départ)");
            t = shorter;
            cut = true;
            return true;
        };
        if (why.empty() && fit(text, kQuestionMax, "question")) {
            for (std::size_t k = 0; k < answers.size(); ++k)
                fit(answers[k], kAnswerMax, "réponse " + std::to_string(k + 1));
            fit(comment, kCommentMax, "explication");
            if (charCount(author) > kAuthorMax) {
                changes.push_back("initiales d'auteur " + guillemets(author) + " réduites à " +
                                  std::to_string(kAuthorMax) + " caractères");
                author = trimSpaces(leftChars(author, kAuthorMax));
            }
        }
        if (why.empty() && cut)
            for (std::size_t a = 0; a < answers.size() && why.empty(); ++a)
                for (std::size_t b = a + 1; b < answers.size() && why.empty(); ++b)
                    if (answers[a] == answers[b])
                        why = "réponses " + std::to_string(a + 1) + " et " + std::to_string(b + 1) +
                              " identiques une fois coupées";
        if (!why.empty()) {
            skip(why);
            continue;
        }

        QuestionRecord r;
        r.setQuestion(text);
        for (std::size_t k = 0; k < 3; ++k) {
            r.setReponse(static_cast<int>(k), k < answers.size() ? answers[k] : std::string());
            r.setBonneReponse(static_cast<int>(k), static_cast<int>(k) == right ? -1 : 0);
        }
        r.setExplic(comment);
        r.setAuteur(author);
        r.setFileMedia("");
        const std::string key = duplicateKey(r);
        if (inBank.count(key)) {
            skip("déjà dans la banque");
            continue;
        }
        if (const auto before = taken.find(key); before != taken.end()) {
            skip("déjà plus haut dans le fichier (" + before->second + ")");
            continue;
        }
        if (static_cast<std::int64_t>(out.size()) >= room) {
            skip("la banque est pleine (" + std::to_string(kMaxRecords) + " questions au plus)");
            continue;
        }
        taken.emplace(key, q.where);
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const double credit = q.answers[kept[k]].credit;
            if (!q.answers[kept[k]].right && credit > 0)
                changes.push_back("réponse " + guillemets(firstWords(answers[k])) + " juste en partie (" +
                                  percent(credit) + ")\u00A0: comptée fausse");
        }
        r.setTheme(static_cast<std::uint8_t>(themes.themeOf(q)));
        if (!replaced.empty()) {
            std::string line = "caractère" + std::string(replaced.size() > 1 ? "s" : "") + " remplacé" +
                               (replaced.size() > 1 ? "s" : "") + "\u00A0: ";
            for (std::size_t i = 0; i < replaced.size(); ++i) line += (i ? ", " : "") + replaced[i];
            changes.push_back(line);
        }
        // The media hook says why a picture is not taken.
        bool mediaLost = false;
        if (media && !q.mediaName.empty()) {
            media(q, r, notes);
            mediaLost = mediaKind(r.typeMedia()) == MediaKind::None;
        }
        if (!changes.empty() || mediaLost) {
            r.setMarquage(1);
            ++report.marked;
        }
        for (const auto& n : changes) report.lines.push_back(place(q) + n);
        for (const auto& n : notes) report.lines.push_back(place(q) + n);
        out.push_back(r);
        ++report.imported;
    }
    return out;
}

}  // namespace vornel::interchange
