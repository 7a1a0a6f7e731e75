#pragma once
// The media window "Chargement d'un fichier multimédia :*.JPG , *.WAV ou
// *.BMP": a picture or a sound is chosen from the drive, folder and file
// lists and attached to the sheet shown in the editor. A dialog of the
// editor, not modal (the editor is enabled again by "Aucun &Fichier" while
// this window stays); Enter presses "&OK", Escape "&Annuler".
//
// Window objectName `FormMultimedia`; its controls keep their historical objectNames, which tools
// that drive the running program look for: OptionMedia_i, Drive, listerep, etiqrep, listefile,
// textfilename, Image2, BoutSON, boutOK, Command1, boutcancel (`_i`: one per index, from 0).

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
class EditorWindow;

class MediaDialog : public QDialog {
    Q_OBJECT
public:
    explicit MediaDialog(EditorWindow& editor);

    void chooseMediaList(int index);
    void selectFile(const QString& name);
    void playChosenMedia();
    void confirmMedia();
    void removeMedia();  // "Aucun &Fichier": takes the media off the sheet
    void cancel();
    // Escape: as "&Annuler".
    void reject() override { cancel(); }
    FolderLists& lists() { return *m_lists; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int list() const;
    void showPreview(const QString& file);

    EditorWindow& m_editor;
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
