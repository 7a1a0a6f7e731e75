/*
 * The media window, built from controls at fixed positions. A FolderLists object drives the drive
 * box, the folder tree and the file list, and reports folder changes and file clicks back here.
 * The two radio buttons switch the file pattern and swap the picture preview for the listen
 * button. "&OK" runs attachMedia, then importIntoMediaFolder, then attachToSheet, and any refusal
 * keeps the window open. Every close re-enables the editor through closeEvent, while "Aucun
 * &Fichier" removes the media and leaves the window open.
 */
#include "MediaDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

#include "BankFiles.h"
#include "EditorToolActions.h"
#include "EditorTools.h"
#include "FolderLists.h"
#include "EditorWindow.h"
#include "ToolWidgets.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {
fs::path toPath(const QString& s) { return fs::path(s.toStdString()); }
}  // namespace

// Parented to the editor window and deleted on close.
MediaDialog::MediaDialog(EditorWindow& editor) : QDialog(&editor), m_editor(editor) {
    setObjectName("FormMultimedia");
    setWindowTitle(qs("Chargement d'un fichier multimédia :*.JPG , *.WAV ou *.BMP"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(664, 420);

    // Index 0 is pictures and 1 is sounds, matching the MediaList values that list() feeds to
    // static_cast. Each lambda captures its own i.
    const char* kinds[2] = {"IMAGES", "SONS"};
    for (int i = 0; i < 2; ++i) {
        m_optionMedia[i] = new QRadioButton(qs(kinds[i]), this);
        m_optionMedia[i]->setObjectName(QStringLiteral("OptionMedia_%1").arg(i));
        m_optionMedia[i]->setGeometry(12 + i * 110, 12, 100, 24);
        connect(m_optionMedia[i], &QRadioButton::clicked, this, [this, i] { chooseMediaList(i); });
    }
    // Pictures start checked, matching the picture pattern set further down.
    m_optionMedia[0]->setChecked(true);

    m_etiqrep = new QLabel(this);
    m_etiqrep->setObjectName("etiqrep");
    m_etiqrep->setGeometry(244, 12, 408, 24);

    m_textfilename = new QLineEdit(this);
    m_textfilename->setObjectName("textfilename");
    m_textfilename->setGeometry(12, 46, 220, 26);
    m_drive = new QComboBox(this);
    m_drive->setObjectName("Drive");
    m_drive->setGeometry(244, 46, 220, 26);

    m_listefile = new QListWidget(this);
    m_listefile->setObjectName("listefile");
    m_listefile->setGeometry(12, 80, 220, 270);
    m_listerep = new QTreeWidget(this);
    m_listerep->setObjectName("listerep");
    m_listerep->setGeometry(244, 80, 220, 270);

    m_image2 = new QLabel(this);
    m_image2->setObjectName("Image2");
    m_image2->setGeometry(476, 80, 176, 132);
    m_image2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_image2->setScaledContents(true);
    m_image2->setAlignment(Qt::AlignCenter);

    m_boutSON = new QPushButton(this);
    m_boutSON->setObjectName("BoutSON");
    // Placed at the same corner as Image2; chooseMediaList shows only one of the two at a time.
    m_boutSON->setGeometry(476, 80, 56, 44);
    m_boutSON->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    m_boutSON->setIconSize(QSize(28, 28));
    m_boutSON->setToolTip(qs("Écouter le son choisi"));
    m_boutSON->hide();

    m_command1 = new QPushButton(qs("Aucun &Fichier"), this);
    m_command1->setObjectName("Command1");
    m_command1->setGeometry(12, 370, 150, 34);
    m_boutcancel = new QPushButton(qs("&Annuler"), this);
    m_boutcancel->setObjectName("boutcancel");
    m_boutcancel->setGeometry(382, 370, 130, 34);
    m_boutOK = new QPushButton(qs("&OK"), this);
    m_boutOK->setObjectName("boutOK");
    m_boutOK->setGeometry(522, 370, 130, 34);
    m_boutOK->setDefault(true);

    m_lists = new FolderLists(m_drive, m_listerep, m_listefile, this);
    // The folder path is shortened in the middle to fit the label's width, and the tooltip keeps
    // the full path.
    connect(m_lists, &FolderLists::folderChanged, this, [this](const QString& folder) {
        m_etiqrep->setToolTip(folder);
        m_etiqrep->setText(
            QFontMetrics(m_etiqrep->font()).elidedText(folder, Qt::ElideMiddle, m_etiqrep->width()));
    });
    connect(m_lists, &FolderLists::fileClicked, this, &MediaDialog::selectFile);
    m_lists->setDriveErrorHandler([this] {
        m_editor.editor().services().dialogs.message(kDriveError, kDriveErrorTitle, MsgButtons::Ok,
                                                     MsgIcon::Exclamation);
    });
    m_lists->setPattern(qs(kImagePattern));
    // The bank's media folder, inside the folder the lists start in (the
    // program folder); that folder itself when the bank has none.
    Editor& e = m_editor.editor();
    // The program folder is made absolute so the lists start from a full path.
    const fs::path start = mediaWindowStartFolder(e.mediaFolder(), fs::absolute(e.programFolder()));
    m_lists->setFolder(QString::fromStdString(start.string()));

    connect(m_boutSON, &QPushButton::clicked, this, &MediaDialog::playChosenMedia);
    connect(m_boutOK, &QPushButton::clicked, this, &MediaDialog::confirmMedia);
    connect(m_command1, &QPushButton::clicked, this, &MediaDialog::removeMedia);
    connect(m_boutcancel, &QPushButton::clicked, this, &MediaDialog::cancel);
}

int MediaDialog::list() const { return m_optionMedia[1]->isChecked() ? 1 : 0; }

// The name box is cleared so that a name from the other list is not attached by mistake.
void MediaDialog::chooseMediaList(int index) {
    m_textfilename->clear();
    if (index == 0) {
        m_lists->setPattern(qs(kImagePattern));
        m_image2->show();
        m_boutSON->hide();
    } else {
        m_lists->setPattern(qs(kSoundPattern));
        m_boutSON->show();
        m_image2->hide();
    }
}

void MediaDialog::showPreview(const QString& file) {
    // Only a regular file is read (a FIFO would block the reader).
    QImage image;
    if (isRegularFile(file.toStdString())) image = QImageReader(file).read();
    // The pixmap is cleared first, so the previous picture does not stay beside the text.
    if (image.isNull()) {
        // Not readable as a picture: an empty preview that says so.
        m_image2->setPixmap(QPixmap());
        m_image2->setText(qs("Aperçu impossible"));
        return;
    }
    m_image2->setPixmap(QPixmap::fromImage(image));
}

void MediaDialog::selectFile(const QString& name) {
    const FileClickOutcome out =
        clickMediaFile(name.toStdString(), toPath(m_lists->folder()), static_cast<MediaList>(list()));
    // The name box is filled before any message is shown.
    m_textfilename->setText(qs(out.nameBox));
    if (!out.message.empty()) {
        m_editor.editor().services().dialogs.message(out.message, programTitle(), MsgButtons::Ok,
                                                     MsgIcon::None);
        return;
    }
    if (out.preview) showPreview(QString::fromStdString(out.preview->string()));
}

void MediaDialog::playChosenMedia() {
    // Replaces whatever was typed with the file selected in the list, which is empty when none is
    // selected. An empty name then plays nothing.
    m_textfilename->setText(m_lists->selectedFile());
    const ListenOutcome out =
        listenMediaFile(m_textfilename->text().toStdString(), toPath(m_lists->folder()));
    Services& sv = m_editor.editor().services();
    if (!out.message.empty()) {
        sv.dialogs.message(out.message, programTitle(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    if (out.sound) sv.sound.play(out.sound->string(), false);
}

void MediaDialog::confirmMedia() {
    Editor& editor = m_editor.editor();
    const AttachOutcome attach = attachMedia(m_textfilename->text().toStdString(), toPath(m_lists->folder()),
                                             static_cast<MediaList>(list()), editor.state().TypeMediaFiche);
    if (!attach.accepted) {
        editor.services().dialogs.message(attach.message, programTitle(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    // Kept where the programs look for it: the bank's media folder.
    const MediaImport imported = importIntoMediaFolder(toPath(m_lists->folder()), attach.mediaName, editor.mediaFolder());
    if (!imported.ok) {
        editor.services().dialogs.message(imported.message, programTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    bool shown = false;
    if (attach.picture)
        shown = m_editor.showPicture(imported.copied ? editor.mediaFolder() / attach.mediaName : attach.picturePath);
    else
        m_editor.clearPicture();
    attachToSheet(editor, attach, shown);
    // The size is applied after attaching, using the picture-size option already set in the
    // editor's display.
    if (attach.picture) showPictureAtSize(m_editor, editor.display().OptionImage);
    m_editor.showSheet();
    m_editor.setEnabled(true);
    m_editor.activateWindow();
    close();
}

void MediaDialog::removeMedia() {
    // The editor's picture is cleared before the sheet loses its media, and showSheet then redraws
    // the sheet.
    m_editor.clearPicture();
    removeSheetMedia(m_editor.editor());
    m_editor.showSheet();
    // The editor can be used again; this window stays open.
    m_editor.setEnabled(true);
    m_editor.activateWindow();
    m_editor.setFocus();
}

void MediaDialog::cancel() { close(); }

void MediaDialog::closeEvent(QCloseEvent* event) {
    // Runs for "&Annuler", for the title-bar close and after "&OK", so the editor is never left
    // disabled.
    m_editor.setEnabled(true);
    m_editor.activateWindow();
    m_editor.setFocus();
    event->accept();
}

}  // namespace vornel
