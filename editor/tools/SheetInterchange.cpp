#include "SheetInterchange.h"

#include "BankInterchange.h"
#include "EditorToolActions.h"

namespace vornel {

namespace {
interchange::BankPaths editorBank(const Editor& editor) {
    return {editor.bankPath(), editor.cataloguePath(), editor.mediaFolder()};
}
}  // namespace

SheetExportOutcome exportFromEditor(Editor& editor, interchange::FileFormat format, SheetSelection selection,
                                    const std::filesystem::path& target) {
    saveSheetForTool(editor);
    SheetExportOutcome out;
    std::vector<QuestionRecord> records;
    if (const QuestionBank* bank = editor.bank())
        forEachSelectedSheet(*bank, selection, [&](std::int64_t, const QuestionRecord& r) {
            records.push_back(r);
            return true;
        });
    Dialogs& dialogs = editor.services().dialogs;
    if (records.empty()) {
        dialogs.message("Aucune question à exporter.", kExportTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return out;
    }
    std::string losses;
    try {
        const auto questions = interchange::exportQuestions(records, editor.catalogue(), editor.mediaFolder(),
                                                            format == interchange::FileFormat::Moodle);
        interchange::writeExportFile(target, interchange::writeQuestions(format, questions));
        losses = interchange::exportLosses(format, questions);
    } catch (const std::exception& e) {
        dialogs.message(std::string("Exportation impossible\u00A0: ") + e.what(), kExportTitle, MsgButtons::Ok,
                        MsgIcon::Exclamation);
        return out;
    }
    out.written = true;
    out.count = static_cast<std::int64_t>(records.size());
    dialogs.message("Exportation de " + std::to_string(out.count) + " question" + (out.count > 1 ? "s" : "") +
                        " au format " + interchange::formatName(format) + " effectuée vers le fichier " +
                        target.filename().string() + (losses.empty() ? "" : ".\n" + losses + "."),
                    kExportTitle, MsgButtons::Ok, MsgIcon::None);
    return out;
}

SheetImportOutcome importIntoEditor(Editor& editor, const std::filesystem::path& file, int theme) {
    saveSheetForTool(editor);
    SheetImportOutcome out;
    out.title = kImportTitle;
    const int shown = editor.state().NumFiche;
    editor.closeFiles();
    std::int64_t first = 0;
    try {
        interchange::ImportOptions options;
        options.theme = theme;
        const auto result = interchange::importFileIntoBank(file, std::nullopt, editorBank(editor), options);
        out.imported = result.report.imported;
        out.report = result.report.text();
        if (!result.report.crowded.empty())
            out.report +=
                "Le thème où vont ces catégories se choisit avant l'import, sous «\u00A0Importer des "
                "questions…\u00A0» dans la fenêtre de transfert.\n";
        first = result.firstAdded;
    } catch (const std::exception& e) {
        out.failed = true;
        out.report = "Le fichier " + file.filename().string() + " n'a pas été importé\u00A0:\n" + e.what() +
                     "\nLa banque n'a pas été modifiée.\n";
    }
    editor.reloadBank(first > 0 ? static_cast<int>(std::min<std::int64_t>(first, kMaxSheetNumber)) : shown);
    return out;
}

std::vector<std::string> importThemeChoices(const ThemeCatalogue& catalogue) {
    std::vector<std::string> choices;
    for (int i = 0; i < ThemeCatalogue::kThemes; ++i) {
        const std::string name = catalogue.name(i);
        choices.push_back(std::to_string(i) + " – " + (name.empty() ? std::string("(sans nom)") : name));
    }
    return choices;
}

}  // namespace vornel
