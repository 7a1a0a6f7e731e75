#pragma once
// The preview of a drawn paper test: the pupil's sheet and the answer key
// in two tabs, then "Imprimer" (the document shown, on a printer chosen in
// the print dialog) or "Enregistrer en PDF" (both documents, the key beside
// the sheet under the name the teacher gives).

#include <QDialog>
#include <QPageSize>
#include <array>
#include <filesystem>
#include <functional>

#include "PaperTestPainter.h"

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace vornel {

class PaperTestPreviewDialog : public QDialog {
    Q_OBJECT
public:
    PaperTestPreviewDialog(QWidget* parent, PaperTest test, std::filesystem::path documentsFolder,
                           std::string defaultFileName);
    ~PaperTestPreviewDialog() override;

    const PaperTest& test() const { return m_test; }
    QPrintPreviewWidget* previewOf(PaperDocument document) const;
    void showDocument(PaperDocument document);

    void onPrintClicked();
    void onSavePdfClicked();

    // The file the sheet is saved to (replaced by tests): empty when the
    // teacher cancels.
    std::function<QString()> chooseSheetFile;

private:
    PaperTest m_test;
    QPageSize m_pageSize;
    std::filesystem::path m_documentsFolder;
    std::string m_defaultFileName;
    QTabWidget* m_tabs = nullptr;
    std::array<QPrinter*, 2> m_printers{};
    std::array<QPrintPreviewWidget*, 2> m_previews{};
    QPushButton* m_print = nullptr;
    QPushButton* m_savePdf = nullptr;

    PaperDocument shownDocument() const;
    QString askSheetFile();
};

}  // namespace vornel
