#pragma once
// The transfer window "Transfert de fiches ou impression ou génération d'un
// Q.C.M.": copies sheets of the open bank to the end of another bank, or
// prints them. Hidden by "&Annuler"; destroyed after a printout. A dialog
// of the editor, modal to it; Enter presses "&OK", Escape "&Annuler".
//
// Window objectName `Form_export`; its controls keep their historical objectNames, which tools
// that drive the running program look for: OptionTransfert_i, choixopt_i, textedest,
// textefichieractif, Label1 to Label5, Label13, Command3, bout_OK, Command2, CommandImporter,
// CommandQuestionnaire, and the import's theme box ComboThemeImport with its caption
// LabelThemeImport
// (`_i`: one per index, from 0).

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

#include "Interchange.h"

#include "DestinationChooserDialog.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vornel {

class EditorWindow;

class TransferDialog : public QDialog {
    Q_OBJECT
public:
    explicit TransferDialog(EditorWindow& editor);

    void chooseDestinationKind(int index);
    void openDestinationChooser();  // "Choix": opens the destination chooser
    void transferSheets();
    void cancel();  // "&Annuler": hides the window, the editor usable again
    // Escape: as "&Annuler".
    void reject() override { cancel(); }
    // "Importer des questions…": a file of another quiz tool into the
    // open bank, then the report window.
    void importQuestions();
    // "Imprimer un questionnaire...": a paper test of the selected sheets.
    void printPaperTest();

    // The file dialogs of the export to another format and of the import
    // (replaced by tests): the chosen file, empty when cancelled.
    struct ExportChoice {
        QString file;
        interchange::FileFormat format = interchange::FileFormat::Gift;
    };
    std::function<std::optional<ExportChoice>()> chooseExportFile;
    std::function<QString()> chooseImportFile;

    // Shows the name of the bank open in the editor (it may have changed
    // since the window was hidden), and its theme names in the import's
    // theme box.
    void showActiveBank();
    // The destination chooser's answer.
    void setDestination(const QString& name);
    QString destination() const;
    DestinationChooserDialog* chooser() const { return m_chooser; }

signals:
    // After a printout: the window is to be destroyed.
    void printed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    EditorWindow& m_editor;
    QPointer<DestinationChooserDialog> m_chooser;
    QLabel* m_textefichieractif = nullptr;
    QLabel* m_textedest = nullptr;
    QPushButton* m_command3 = nullptr;
    std::array<QRadioButton*, 5> m_optionTransfert{};
    std::array<QRadioButton*, 3> m_choixopt{};
    QButtonGroup* m_transferGroup = nullptr;
    QButtonGroup* m_choiceGroup = nullptr;
    QPushButton* m_boutOK = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_commandImporter = nullptr;
    QPushButton* m_commandQuestionnaire = nullptr;
    QComboBox* m_themeImport = nullptr;

    void showImportThemes();

    std::optional<ExportChoice> askExportFile();
    QString askImportFile();
};

}  // namespace vornel
