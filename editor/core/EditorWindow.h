#pragma once
// The editor's main window: one bank open, one question sheet shown. Every
// control carries its name as objectName (Theme_0..8, TextReponse_0..2...).
// The tools' buttons (BoutFind, Command1, BoutPrint, BoutMultimedia,
// Command3, Command7, OptionImage_0..3) are created here and left for the
// tools' installer to connect.
//
// Window objectName `FormEdit`; its controls keep their historical objectNames, which tools that
// drive the running program look for: Fichier, LabelFichier, Quitter, Premier, Précédent, Suivant,
// Dernier, TextAffNumero, TextNbFiche, LabelTotal, Nouveau, Supprimer, BoutFind, BoutPrint,
// BoutMultimedia, Command1, Command3 to Command7, TextQuestion, TextReponse_i,
// OptionBonneReponse_i, TextExplic, TextAuteur, CheckMarquage, Frame1 to Frame4, FrameThemes,
// Theme_i, LabelTheme_i, ThemeEdit_i, OptionImage_i, Image1, ImageMedia, LabelMedia,
// LabelFileMedia, Shape1 (`_i`: one per index, from 0).

#include <QWidget>
#include <array>
#include <memory>

#include "BankChooser.h"
#include "Editor.h"
#include "EditorView.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vornel {

class EditorWindow : public QWidget, public EditorView {
    Q_OBJECT
public:
    explicit EditorWindow(Services& services, std::filesystem::path programFolder = ".",
                      QWidget* parent = nullptr);
    ~EditorWindow() override;

    Editor& editor() { return *m_editor; }
    Services& services() { return m_services; }

    // Runs openAtStart: opens `bankName` ("BASE.QZB" when empty), shows the
    // window and its first sheet.
    void start(const std::string& bankName = {});
    // Draws the editor's display values on the controls (after a tool
    // changed the state or the display).
    void showSheet();
    // Sets NumFiche and loads that sheet (readSheet), then draws it.
    void goToSheet(int number);

    // The picture of the sheet (ImageMedia) and its frame-covered place.
    QLabel* imageMedia() const { return m_imageMedia; }
    // Sizes the picture for its size option (0 "Origine" .. 3 "Taille 3"),
    // kept whole inside the right-hand panel; again when the window resizes.
    void placePicture(int option);

    // EditorView.
    bool showPicture(const std::filesystem::path& file) override;
    void clearPicture() override;
    void selectPictureSize(int option) override;
    void focusQuestion() override;
    void showWindow() override;
    void openBankChooser() override;
    void endProgram() override;

signals:
    // The program ends (after the reorder).
    void finished();
    // The sheet was drawn (after every procedure).
    void sheetShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void build();
    void connectControls();
    template <typename F>
    void run(F&& procedure);

    Services& m_services;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<BankChooserCaller> m_chooserCaller;
    bool m_drawing = false;

    QLabel* m_labelFichier = nullptr;
    QGroupBox* m_frame3 = nullptr;
    QPlainTextEdit* m_textQuestion = nullptr;
    std::array<QLineEdit*, 3> m_textReponse{};
    std::array<QRadioButton*, 3> m_optionBonneReponse{};
    QPlainTextEdit* m_textExplic = nullptr;
    QLineEdit* m_textAffNumero = nullptr;
    QLineEdit* m_textNbFiche = nullptr;
    QGroupBox* m_frame1 = nullptr;
    std::array<QRadioButton*, 9> m_theme{};
    std::array<QLabel*, 9> m_labelTheme{};
    QLabel* m_labelTotal = nullptr;
    QPushButton* m_command4 = nullptr;
    QGroupBox* m_frameThemes = nullptr;
    std::array<QLineEdit*, 9> m_themeEdit{};
    QPushButton* m_command5 = nullptr;
    QPushButton* m_command6 = nullptr;
    QLabel* m_imageMedia = nullptr;
    QWidget* m_panel = nullptr;  // the place of ImageMedia, Frame1 and FrameThemes
    int m_pictureOption = 0;
    QLabel* m_labelFichierVide = nullptr;
    QLabel* m_labelMedia = nullptr;
    QLabel* m_labelFileMedia = nullptr;
    QPushButton* m_command3 = nullptr;
    QPushButton* m_command7 = nullptr;
    QGroupBox* m_frame4 = nullptr;
    std::array<QRadioButton*, 4> m_optionImage{};
    QPushButton* m_boutMultimedia = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QPushButton* m_fichier = nullptr;
    QPushButton* m_boutFind = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_boutPrint = nullptr;
    QPushButton* m_nouveau = nullptr;
    QPushButton* m_supprimer = nullptr;
    QPushButton* m_premier = nullptr;
    QPushButton* m_precedent = nullptr;
    QPushButton* m_suivant = nullptr;
    QPushButton* m_dernier = nullptr;
    QPushButton* m_quitter = nullptr;
    QCheckBox* m_checkMarquage = nullptr;
    QLineEdit* m_textAuteur = nullptr;
    QLabel* m_aide = nullptr;
};

}  // namespace vornel
