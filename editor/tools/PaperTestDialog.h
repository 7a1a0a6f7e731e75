#pragma once
// "Imprimer un questionnaire": the teacher's choices for a paper test of
// the selected sheets (title, pupil's header, number of questions, shuffles,
// columns, pictures, themes), then the preview of the pupil's sheet and the
// answer key drawn together.

#include <QDialog>
#include <QPointer>

#include "PaperTestPreviewDialog.h"
#include "SheetPaperTest.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vornel {

class PaperTestDialog : public QDialog {
    Q_OBJECT
public:
    PaperTestDialog(QWidget* parent, PaperTestSource source);

    // The choices as they stand, with a new seed.
    PaperDrawChoice drawChoice() const;
    PaperTestLook look() const;
    PaperTestPreviewDialog* preview() const { return m_preview; }

    void onPreviewClicked();

private:
    PaperTestSource m_source;
    std::int64_t m_usable = 0;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_header = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_drawn = nullptr;
    QSpinBox* m_count = nullptr;
    QCheckBox* m_shuffleQuestions = nullptr;
    QCheckBox* m_shuffleAnswers = nullptr;
    QRadioButton* m_oneColumn = nullptr;
    QRadioButton* m_twoColumns = nullptr;
    QCheckBox* m_pictures = nullptr;
    QCheckBox* m_themes = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPointer<PaperTestPreviewDialog> m_preview;
};

}  // namespace vornel
