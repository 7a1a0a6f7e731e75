/*
 * Wires the editor window's tool buttons, found by their object names, to handlers that open the
 * search, transfer, print and media windows. The handlers also drive the picture panel through the
 * procedures of EditorToolActions. It is a child of the editor window, installed once, and keeps
 * QPointers to the tool windows it opens. A QPointer becomes null when its window is destroyed, so
 * the next click builds a fresh window. Most handlers redraw the editor with showSheet after
 * changing its state.
 */
#include "EditorTools.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

#include "EditorToolActions.h"
#include "PaperTestDialog.h"
#include "EditorWindow.h"
#include "MediaDialog.h"
#include "TransferDialog.h"
#include "ToolWidgets.h"
#include "SearchDialog.h"

namespace vornel {

namespace {

// A button that the editor does not have is skipped silently, so a missing name leaves that tool
// unwired rather than failing.
template <typename F>
void onClick(EditorWindow& editor, const QString& name, QObject* context, F&& handler) {
    if (auto* button = editor.findChild<QAbstractButton*>(name))
        QObject::connect(button, &QAbstractButton::clicked, context, std::forward<F>(handler));
}

}  // namespace

// Parenting to the editor window ties the tools' lifetime to it and lets installEditorTools find
// them by name.
EditorTools::EditorTools(EditorWindow& editor) : QObject(&editor), m_editor(editor) {
    setObjectName("EditorTools");
    onClick(editor, "BoutFind", this, [this] { openSearch(); });
    onClick(editor, "Command1", this, [this] { openTransfer(); });
    onClick(editor, "BoutPrint", this, [this] { choosePrintout(); });
    onClick(editor, "BoutMultimedia", this, [this] { openMediaDialog(); });
    onClick(editor, "Command3", this, [this] { onPlayMediaClicked(); });
    onClick(editor, "Command7", this, [this] { onSwitchPanelClicked(); });
    for (int i = 0; i < 4; ++i)
        onClick(editor, QStringLiteral("OptionImage_%1").arg(i), this, [this, i] { onPictureSizeClicked(i); });
}

SearchDialog* EditorTools::search() const { return m_search; }
TransferDialog* EditorTools::transfer() const { return m_transfer; }
MediaDialog* EditorTools::media() const { return m_media; }

void EditorTools::openSearch() {
    // The sheet is redrawn even when the save was refused, so that the fields show what the checks
    // left.
    const bool saved = saveSheetBeforeSearch(m_editor.editor());
    m_editor.showSheet();
    if (!saved) return;
    // One search window is reused across clicks; it is built again only after it was destroyed.
    if (!m_search) m_search = new SearchDialog(m_editor);
    // The editor stays usable until the first search.
    m_search->setEnabled(true);
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
    m_search->focusField();
}

void EditorTools::openTransfer() {
    if (!m_transfer) {
        m_transfer = new TransferDialog(m_editor);
        // After a printout the transfer window deletes itself. The QPointer then turns null and
        // the next click builds a new one that shows the active bank.
        connect(m_transfer, &TransferDialog::printed, m_transfer, &QObject::deleteLater);
    }
    m_transfer->showActiveBank();
    showOver(&m_editor, m_transfer);
}

void EditorTools::choosePrintout() {
    // A new menu is built on every click and deletes itself when it closes.
    auto* menu = new QMenu(&m_editor);
    menu->setObjectName("MenuImpression");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* sheets = menu->addAction(qs("Impression &rapide ou détaillée des questions…"));
    sheets->setObjectName("ImpressionFiches");
    QAction* test = menu->addAction(qs("Imprimer un &questionnaire…"));
    test->setObjectName("ImpressionQuestionnaire");
    connect(sheets, &QAction::triggered, this, &EditorTools::printSheets);
    connect(test, &QAction::triggered, this, &EditorTools::openPaperTest);
    const QWidget* button = m_editor.findChild<QWidget*>("BoutPrint");
    // The menu opens just below the print button, or at the mouse position when no button with
    // that name exists.
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void EditorTools::openPaperTest() {
    auto* dialog = new PaperTestDialog(&m_editor, paperTestFromEditor(m_editor.editor(), SheetSelection::All));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void EditorTools::printSheets() {
    printFromEditor(m_editor.editor(), m_editor.services().printer);
    m_editor.showSheet();
}

void EditorTools::openMediaDialog() {
    // Each click builds a new media window; m_media follows only the most recent one.
    m_media = new MediaDialog(m_editor);
    showOver(&m_editor, m_media);
}

void EditorTools::onPlayMediaClicked() { playSheetMedia(m_editor.editor()); }

void EditorTools::onSwitchPanelClicked() {
    toggleRightPanel(m_editor.editor());
    m_editor.showSheet();
}

void EditorTools::onPictureSizeClicked(int option) {
    pictureSizeClicked(m_editor.editor(), option);
    showPictureAtSize(m_editor, option);
}

EditorTools& installEditorTools(EditorWindow& editor) {
    // Only a direct child with this name counts, so a second call returns the existing tools
    // instead of wiring every button twice.
    if (auto* tools = editor.findChild<EditorTools*>("EditorTools", Qt::FindDirectChildrenOnly))
        return *tools;
    return *new EditorTools(editor);
}

void showPictureAtSize(EditorWindow& editor, int option) { editor.placePicture(option); }

}  // namespace vornel
