#pragma once
// The search window "Recherche de questions": by number, by a text of the
// question, next mark, next media. It stays open between searches (the
// editor then stays disabled) and is only hidden by "&Fin de recherche".
// A dialog of the editor, not modal; Enter presses "&Rechercher", Escape
// "&Fin de recherche".
//
// Window objectName `form_rech`; its controls keep their historical objectNames, which tools that
// drive the running program look for: optrech_i, etiqrech_i, textrech_i, boutOK, boutcancel (`_i`:
// one per index, from 0).

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vornel {

class EditorWindow;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchDialog(EditorWindow& editor);

    // "&Rechercher" and "&Fin de recherche".
    void runSearch();
    void cancel();
    // Escape: as "&Fin de recherche".
    void reject() override { cancel(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int mode() const;

    EditorWindow& m_editor;
    std::array<QRadioButton*, 4> m_optrech{};
    std::array<QLabel*, 2> m_etiqrech{};
    std::array<QLineEdit*, 2> m_textrech{};
    QPushButton* m_boutOK = nullptr;
    QPushButton* m_boutcancel = nullptr;
};

}  // namespace vornel
