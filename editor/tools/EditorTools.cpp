#include "EditorTools.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>

#include "EditorToolActions.h"
#include "FormEdit.h"
#include "FormMultimedia.h"
#include "Form_export.h"
#include "ToolWidgets.h"
#include "form_rech.h"

namespace vornel {

namespace {

template <typename F>
void onClick(FormEdit& editor, const QString& name, QObject* context, F&& handler) {
    if (auto* button = editor.findChild<QAbstractButton*>(name))
        QObject::connect(button, &QAbstractButton::clicked, context, std::forward<F>(handler));
}

}  // namespace

EditorTools::EditorTools(FormEdit& editor) : QObject(&editor), m_editor(editor) {
    setObjectName("EditorTools");
    onClick(editor, "BoutFind", this, [this] { BoutFind_Click(); });
    onClick(editor, "Command1", this, [this] { Command1_Click(); });
    onClick(editor, "BoutPrint", this, [this] { BoutPrint_Click(); });
    onClick(editor, "BoutMultimedia", this, [this] { BoutMultimedia_Click(); });
    onClick(editor, "Command3", this, [this] { Command3_Click(); });
    onClick(editor, "Command7", this, [this] { Command7_Click(); });
    for (int i = 0; i < 4; ++i)
        onClick(editor, QStringLiteral("OptionImage_%1").arg(i), this, [this, i] { OptionImage_Click(i); });
}

form_rech* EditorTools::search() const { return m_search; }
Form_export* EditorTools::transfer() const { return m_transfer; }
FormMultimedia* EditorTools::media() const { return m_media; }

void EditorTools::BoutFind_Click() {
    const bool saved = saveSheetBeforeSearch(m_editor.editor());
    m_editor.showSheet();
    if (!saved) return;
    if (!m_search) m_search = new form_rech(m_editor);
    // The editor stays usable until the first search.
    m_search->setEnabled(true);
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
}

void EditorTools::Command1_Click() {
    if (!m_transfer) {
        m_transfer = new Form_export(m_editor);
        connect(m_transfer, &Form_export::printed, m_transfer, &QObject::deleteLater);
    }
    m_transfer->showActiveBank();
    showOver(&m_editor, m_transfer);
}

void EditorTools::BoutPrint_Click() {
    printFromEditor(m_editor.editor(), m_editor.services().printer);
    m_editor.showSheet();
}

void EditorTools::BoutMultimedia_Click() {
    m_media = new FormMultimedia(m_editor);
    showOver(&m_editor, m_media);
}

void EditorTools::Command3_Click() { command3Clicked(m_editor.editor()); }

void EditorTools::Command7_Click() {
    command7Clicked(m_editor.editor());
    m_editor.showSheet();
}

void EditorTools::OptionImage_Click(int option) {
    pictureSizeClicked(m_editor.editor(), option);
    showPictureAtSize(m_editor, option);
}

EditorTools& installEditorTools(FormEdit& editor) {
    if (auto* tools = editor.findChild<EditorTools*>("EditorTools", Qt::FindDirectChildrenOnly))
        return *tools;
    return *new EditorTools(editor);
}

void showPictureAtSize(FormEdit& editor, int option) {
    QLabel* image = editor.imageMedia();
    if (!image) return;
    const QPixmap picture = image->pixmap();
    if (picture.isNull()) return;
    // The size of the option, kept whole inside the right-hand panel (the
    // theme frame's place) with the picture's proportions.
    const QWidget* panel = editor.findChild<QWidget*>("Frame1", Qt::FindDirectChildrenOnly);
    const QRect box = panel ? panel->geometry() : image->geometry();
    const ShownSize shown = shownPictureSize(option, picture.width(), picture.height(), box.width(), box.height());
    image->setScaledContents(true);
    image->setGeometry(box.left(), box.top(), shown.width, shown.height);
}

}  // namespace vornel
