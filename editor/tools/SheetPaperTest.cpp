#include "SheetPaperTest.h"

#include "BankFiles.h"
#include "EditorToolActions.h"
#include "Text.h"

namespace vornel {

PaperTestSource paperTestFromEditor(Editor& editor, SheetSelection selection) {
    saveSheetForTool(editor);
    PaperTestSource source;
    const std::filesystem::path& folder = editor.programFolder();
    source.bankName = trimSpaces(editor.state().NomFichier);
    source.mediaFolder = findFileNoCase(folder / mediaFolderName(source.bankName));
    source.documentsFolder = folder / "documents";
    const std::filesystem::path catalogue = findFileNoCase(folder / catalogueName(source.bankName));
    if (isRegularFile(catalogue)) source.catalogue = readCatalogue(catalogue);
    const std::filesystem::path bankPath = findFileNoCase(folder / source.bankName);
    if (!isRegularFile(bankPath)) return source;
    if (auto bank = openBank(bankPath)) {
        forEachSelectedSheet(*bank, selection, [&](std::int64_t n, const QuestionRecord& record) {
            source.candidates.push_back({n, record});
            return true;
        });
        closeBank(*bank);
    }
    return source;
}

}  // namespace vornel
