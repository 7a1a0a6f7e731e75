#pragma once
// The media window "Chargement d'un fichier multimédia :*.JPG , *.WAV ou
// *.BMP": a picture or a sound is chosen from the drive, folder and file
// lists and attached to the sheet shown in the editor. A dialog of the
// editor, not modal (the editor is enabled again by "Aucun &Fichier" while
// this window stays); Enter presses "&OK", Escape "&Annuler".

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace vornel {

class FolderLists;
class FormEdit;

class FormMultimedia : public QDialog {
    Q_OBJECT
public:
    explicit FormMultimedia(FormEdit& editor);

    void OptionMedia_Click(int index);
    void listefile_Click(const QString& name);
    void BoutSON_Click();
    void boutOK_Click();
    void Command1_Click();  // "Aucun &Fichier": takes the media off the sheet
    void boutcancel_Click();
    // Escape: as "&Annuler".
    void reject() override { boutcancel_Click(); }
    FolderLists& lists() { return *m_lists; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int list() const;
    void showPreview(const QString& file);

    FormEdit& m_editor;
    FolderLists* m_lists = nullptr;
    QComboBox* m_drive = nullptr;
    QTreeWidget* m_listerep = nullptr;
    QLabel* m_etiqrep = nullptr;
    QListWidget* m_listefile = nullptr;
    QLineEdit* m_textfilename = nullptr;
    QLabel* m_image2 = nullptr;
    QPushButton* m_boutSON = nullptr;
    std::array<QRadioButton*, 2> m_optionMedia{};
    QPushButton* m_command1 = nullptr;
    QPushButton* m_boutcancel = nullptr;
    QPushButton* m_boutOK = nullptr;
};

}  // namespace vornel
