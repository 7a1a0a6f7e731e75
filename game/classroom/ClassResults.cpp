/*
 * Builds the end-of-game tables from a ClassGame. table makes one header row and one row per pupil
 * in the order of ranking(false), and resultsCsv and resultsHtml render those same rows, so a
 * column added there shows in both files. saveResults makes the folder, names both files with
 * resultsStem and writes the CSV, then the HTML.
 */
#include "ClassResults.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace vornel::classroom {

namespace {

// Seconds with a decimal comma and two decimals: 1234 ms -> "1,23".
std::string seconds(Millis ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld,%02lld", static_cast<long long>(ms / 1000),
                  static_cast<long long>((ms % 1000) / 10));
    return text;
}

std::string csvField(const std::string& value) {
    std::string v = value;
    // A leading apostrophe keeps a spreadsheet from reading a name such as =1+1 as a formula; it
    // is added before quoting, so it ends up inside the quotes.
    if (!v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@')) v = "'" + v;
    // Only a value holding a separator, a quote or a line break is quoted, with each quote
    // doubled: a"b;c becomes "a""b;c".
    if (v.find_first_of(";\"\r\n") == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string htmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One row of cells per pupil in ranking order, after a header row.
std::vector<std::vector<std::string>> table(const ClassGame& game) {
    const int n = game.config().questionCount;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{"Nom", "Bonnes réponses", "Pourcentage", "Points de pari",
                                    "Temps total (s)"};
    for (int q = 1; q <= n; ++q) {
        header.push_back("Q" + std::to_string(q) + " réponse");
        header.push_back("Q" + std::to_string(q) + " temps (s)");
    }
    rows.push_back(header);
    for (const Standing& s : game.ranking(false)) {
        const ClassPlayer& p = game.players()[static_cast<std::size_t>(s.player)];
        std::vector<std::string> row{p.name, std::to_string(p.rightCount),
                                     std::to_string(game.percentageOf(s.player)), std::to_string(p.betPoints),
                                     seconds(p.totalTime)};
        // A record with played false (before the pupil joined) leaves both cells empty; a played
        // question left unanswered shows 0 with an empty time.
        for (const AnswerRecord& a : p.answers) {
            row.push_back(a.played ? std::to_string(a.choice) : std::string());
            row.push_back(a.played && a.choice != 0 ? seconds(a.time) : std::string());
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::string resultsStem(const std::string& date, const std::string& time, const std::string& bankName) {
    // Only the file name without folder and extension is kept. Each byte is then tested, and the
    // continuation bytes of a UTF-8 character are dropped, so the whole character becomes a single
    // "_": "Base é.txt" gives "Base__".
    const std::string name = std::filesystem::path(bankName).stem().string();
    std::string bank;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((u & 0xC0) == 0x80) continue;  // the rest of a character already made "_"
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        bank += keep ? c : '_';
    }
    return "classe_" + date + "_" + time + "_" + bank;
}

std::string resultsCsv(const ClassGame& game) {
    // The UTF-8 byte-order mark comes first so that spreadsheet programs read the accented text as
    // UTF-8.
    std::string out = "\xEF\xBB\xBF";
    for (const auto& row : table(game)) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += ';';
            out += csvField(row[i]);
        }
        out += "\r\n";
    }
    return out;
}

std::string resultsHtml(const ClassGame& game, const std::string& bankName, const std::string& date,
                        const std::string& time) {
    const std::string title = "Résultats de la classe — " + bankName + " — " + date + " " + time;
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +  // lint-texte: non (HTML)
        "</title>\n<style>body{font-family:sans-serif}table{border-collapse:collapse}"
        "td,th{border:1px solid #888;padding:2px 6px;text-align:right}td:first-child{text-align:left}"
        "@media print{body{font-size:10pt}}</style></head><body>\n<h1>" +
        htmlEscape(title) + "</h1>\n<table>\n";
    // Only the first row of table, the header, gets th cells.
    bool header = true;
    for (const auto& row : table(game)) {
        out += "<tr>";
        for (const std::string& cell : row)
            out += (header ? "<th>" : "<td>") + htmlEscape(cell) + (header ? "</th>" : "</td>");
        out += "</tr>\n";
        header = false;
    }
    return out + "</table>\n</body></html>\n";
}

SavedResults saveResults(const ClassGame& game, const std::filesystem::path& folder,
                         const std::string& bankName, const std::string& date, const std::string& time) {
    SavedResults saved;
    const std::filesystem::path dir = folder / kResultsFolder;
    std::error_code ec;
    // The error_code overload reports failure in ec instead of throwing, and an existing folder is
    // not an error; on failure both paths stay empty.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        saved.error = ec.message();
        return saved;
    }
    const std::string stem = resultsStem(date, time, bankName);
    saved.csv = dir / (stem + ".csv");
    saved.html = dir / (stem + ".html");
    const auto write = [&](const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        // The stream state is read after close, so a failure while flushing the text also counts.
        return static_cast<bool>(out);
    };
    // The HTML file is only written when the CSV succeeded; on either failure the paths are still
    // returned with the error set.
    if (!write(saved.csv, resultsCsv(game)) || !write(saved.html, resultsHtml(game, bankName, date, time)))
        saved.error = "écriture impossible";
    return saved;
}

}  // namespace vornel::classroom
