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
    try {
        const auto questions = interchange::exportQuestions(records, editor.catalogue(), editor.mediaFolder(),
                                                            format == interchange::FileFormat::Moodle);
        interchange::writeExportFile(target, interchange::writeQuestions(format, questions));
    } catch (const std::exception& e) {
        dialogs.message(std::string("Exportation impossible : ") + e.what(), kExportTitle, MsgButtons::Ok,
                        MsgIcon::Exclamation);
        return out;
    }
    out.written = true;
    out.count = static_cast<std::int64_t>(records.size());
    dialogs.message("Exportation de " + std::to_string(out.count) + " question" + (out.count > 1 ? "s" : "") +
                        " au format " + interchange::formatName(format) + " effectuée vers le fichier " +
                        target.filename().string(),
                    kExportTitle, MsgButtons::Ok, MsgIcon::None);
    return out;
}

SheetImportOutcome importIntoEditor(Editor& editor, const std::filesystem::path& file) {
    saveSheetForTool(editor);
    SheetImportOutcome out;
    out.title = kImportTitle;
    const int shown = editor.state().NumFiche;
    editor.closeFiles();
    std::int64_t first = 0;
    try {
        const auto result = interchange::importFileIntoBank(file, std::nullopt, editorBank(editor), {});
        out.imported = result.report.imported;
        out.report = result.report.text();
        first = result.firstAdded;
    } catch (const std::exception& e) {
        out.failed = true;
        out.report = "Le fichier " + file.filename().string() + " n'a pas été importé :\n" + e.what() +
                     "\nLa banque n'a pas été modifiée.\n";
    }
    editor.reloadBank(first > 0 ? static_cast<int>(std::min<std::int64_t>(first, kMaxSheetNumber)) : shown);
    return out;
}

}  // namespace vornel
