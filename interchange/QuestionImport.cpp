#include "QuestionImport.h"

#include <algorithm>
#include <map>
#include <set>

#include "QuestionBank.h"
#include "SourceText.h"
#include "Text.h"

namespace vornel::interchange {

std::string ImportReport::summary() const {
    auto plural = [](std::int64_t n) { return n > 1 ? "s" : ""; };
    return std::to_string(imported) + " question" + plural(imported) + " importée" + plural(imported) + ", " +
           std::to_string(skipped) + " ignorée" + plural(skipped);
}

std::string ImportReport::text() const {
    std::string t = summary() + "\n";
    for (const auto& l : lines) t += l + "\n";
    return t;
}

namespace {

std::string place(const SourceQuestion& q) {
    const std::string words = firstWords(q.text);
    return q.where + (words.empty() ? std::string() : " " + guillemets(words)) + " : ";
}

class ThemeChooser {
public:
    ThemeChooser(ThemeCatalogue& catalogue, int fallback, ImportReport& report)
        : m_catalogue(catalogue), m_fallback(fallback), m_report(report) {}

    int themeOf(const SourceQuestion& q) {
        if (q.themeIndex >= 0 && q.themeIndex <= 8) return q.themeIndex;
        if (!q.category) return m_fallback;
        const auto known = m_chosen.find(*q.category);
        if (known != m_chosen.end()) return known->second;
        const int theme = choose(*q.category);
        m_chosen[*q.category] = theme;
        return theme;
    }

private:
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
                if (free < 0) free = i;
            } else if (foldName(existing) == folded) {
                return i;
            }
        }
        if (free < 0) {
            m_report.lines.push_back("catégorie " + guillemets(category) +
                                     " : les neuf thèmes sont pris, ses questions vont dans le thème " +
                                     std::to_string(m_fallback));
            return m_fallback;
        }
        m_catalogue.setName(free, name);
        std::string line = "nouveau thème " + std::to_string(free) + " " + guillemets(name);
        if (name != category) line += " (catégorie " + guillemets(category) + ")";
        for (std::size_t i = 0; i < replaced.size(); ++i) line += (i ? ", " : " : ") + replaced[i];
        m_report.lines.push_back(line);
        return free;
    }

    ThemeCatalogue& m_catalogue;
    int m_fallback;
    ImportReport& m_report;
    std::map<std::string, int> m_chosen;
};

// Why a question cannot be taken, or "".
std::string refusal(const SourceQuestion& q, const std::string& text, const std::vector<std::string>& answers,
                    const std::string& comment, const std::string& author) {
    if (!q.kind.empty())
        return "question de type « " + q.kind + " » : seules les questions à choix multiple sont prises";
    if (!q.skipReason.empty()) return q.skipReason;
    if (text.empty()) return "question sans texte";
    if (q.answers.size() != 3)
        return std::to_string(q.answers.size()) + " réponse" + (q.answers.size() > 1 ? "s" : "") +
               " au lieu de 3";
    const auto right = std::count_if(q.answers.begin(), q.answers.end(), [](auto& a) { return a.right; });
    if (right == 0) return "aucune bonne réponse";
    if (right > 1) return "plusieurs bonnes réponses";
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i].empty()) return "réponse " + std::to_string(i + 1) + " vide";
    auto tooLong = [](const char* what, const std::string& t, std::size_t max) {
        const std::size_t n = charCount(t);
        return n > max ? std::string(what) + " de " + std::to_string(n) + " caractères, " +
                             std::to_string(max) + " au plus"
                       : std::string();
    };
    std::string r = tooLong("question", text, kQuestionMax);
    for (std::size_t i = 0; i < answers.size() && r.empty(); ++i)
        r = tooLong(("réponse " + std::to_string(i + 1)).c_str(), answers[i], kAnswerMax);
    if (r.empty()) r = tooLong("explication", comment, kCommentMax);
    if (r.empty()) r = tooLong("initiales d'auteur", author, kAuthorMax);
    return r;
}

}  // namespace

std::vector<QuestionRecord> takeQuestions(const std::vector<SourceQuestion>& questions,
                                          ThemeCatalogue& catalogue, const ImportOptions& options,
                                          std::int64_t room, ImportReport& report, const MediaHook& media) {
    std::vector<QuestionRecord> out;
    out.reserve(
        std::min<std::size_t>(questions.size(), static_cast<std::size_t>(std::max<std::int64_t>(room, 0))));
    ThemeChooser themes(catalogue, options.theme, report);
    for (const auto& q : questions) {
        std::vector<std::string> replaced;
        const std::string text = trimSpaces(toWindows1252Range(q.text, &replaced));
        std::vector<std::string> answers;
        for (const auto& a : q.answers) answers.push_back(trimSpaces(toWindows1252Range(a.text, &replaced)));
        const std::string comment = trimSpaces(toWindows1252Range(q.comment, &replaced));
        const std::string author =
            trimSpaces(toWindows1252Range(q.author.empty() ? options.author : q.author, &replaced));
        std::string why = refusal(q, text, answers, comment, author);
        if (why.empty() && static_cast<std::int64_t>(out.size()) >= room)
            why = "la banque est pleine (" + std::to_string(kMaxRecords) + " questions au plus)";
        if (!why.empty()) {
            ++report.skipped;
            report.lines.push_back(place(q) + why);
            continue;
        }
        QuestionRecord r;
        r.setQuestion(text);
        for (int i = 0; i < 3; ++i) {
            r.setReponse(i, answers[static_cast<std::size_t>(i)]);
            r.setBonneReponse(i, q.answers[static_cast<std::size_t>(i)].right ? -1 : 0);
        }
        r.setExplic(comment);
        r.setAuteur(author);
        r.setFileMedia("");
        r.setTheme(static_cast<std::uint8_t>(themes.themeOf(q)));
        std::vector<std::string> notes = q.notes;
        if (!replaced.empty()) {
            std::string line = "caractère" + std::string(replaced.size() > 1 ? "s" : "") + " remplacé" +
                               (replaced.size() > 1 ? "s" : "") + " : ";
            for (std::size_t i = 0; i < replaced.size(); ++i) line += (i ? ", " : "") + replaced[i];
            notes.push_back(line);
        }
        if (media && !q.mediaName.empty()) media(q, r, notes);
        for (const auto& n : notes) report.lines.push_back(place(q) + n);
        out.push_back(r);
        ++report.imported;
    }
    return out;
}

}  // namespace vornel::interchange
