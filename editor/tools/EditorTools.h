#pragma once
// Connects the editor's tool buttons (found by their names) to the search,
// transfer, print and media windows and to the picture panel's rules.

#include <QObject>
#include <QPointer>

namespace vornel {

class EditorWindow;
class SearchDialog;
class TransferDialog;
class MediaDialog;

class EditorTools : public QObject {
    Q_OBJECT
public:
    explicit EditorTools(EditorWindow& editor);

    // The buttons of the editor, by name.
    void openSearch();
    void openTransfer();  // "&Transfert de questions...": opens the transfer window
    // "&Impression...": a small menu of the two printouts below.
    void choosePrintout();
    void printSheets();    // the bank's sheets as lines, quick or detailed
    void openPaperTest();  // "Imprimer un questionnaire...": a paper test of the whole bank
    void openMediaDialog();
    void onPlayMediaClicked();  // speaker / picture symbol: plays the sheet's media file
    void onSwitchPanelClicked();  // "&Voir les thèmes" / "&Voir l'image": switches the right-hand panel
    void onPictureSizeClicked(int option);

    // The tool windows (null until opened, or after they were destroyed).
    SearchDialog* search() const;
    TransferDialog* transfer() const;
    MediaDialog* media() const;

private:
    EditorWindow& m_editor;
    QPointer<SearchDialog> m_search;
    QPointer<TransferDialog> m_transfer;
    QPointer<MediaDialog> m_media;
};

// Installs the tools on the editor window (once); returns them.
EditorTools& installEditorTools(EditorWindow& editor);

// Sizes the sheet's picture ImageMedia for the size option: its own size
// for 0, then 1.5, 2 and 3 times that size, stretched; never larger than
// the right-hand panel, the whole picture shown, proportions kept.
void showPictureAtSize(EditorWindow& editor, int option);

}  // namespace vornel
