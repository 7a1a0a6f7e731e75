#pragma once
// Connects the editor's tool buttons (found by their names) to the search,
// transfer, print and media windows and to the picture panel's rules.

#include <QObject>
#include <QPointer>

namespace vornel {

class FormEdit;
class form_rech;
class Form_export;
class FormMultimedia;

class EditorTools : public QObject {
    Q_OBJECT
public:
    explicit EditorTools(FormEdit& editor);

    // The buttons of the editor, by name.
    void BoutFind_Click();
    void Command1_Click();  // "&Transfert de questions...": opens the transfer window
    void BoutPrint_Click();
    void BoutMultimedia_Click();
    void Command3_Click();  // speaker / picture symbol: plays the sheet's media file
    void Command7_Click();  // "&Voir les thèmes" / "&Voir l'image": switches the right-hand panel
    void OptionImage_Click(int option);

    // The tool windows (null until opened, or after they were destroyed).
    form_rech* search() const;
    Form_export* transfer() const;
    FormMultimedia* media() const;

private:
    FormEdit& m_editor;
    QPointer<form_rech> m_search;
    QPointer<Form_export> m_transfer;
    QPointer<FormMultimedia> m_media;
};

// Installs the tools on the editor window (once); returns them.
EditorTools& installEditorTools(FormEdit& editor);

// Sizes the sheet's picture ImageMedia for the size option: its own size
// for 0, then 1.5, 2 and 3 times that size, stretched; never larger than
// the right-hand panel, the whole picture shown, proportions kept.
void showPictureAtSize(FormEdit& editor, int option);

}  // namespace vornel
