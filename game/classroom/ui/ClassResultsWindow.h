#pragma once
// The end of a class game: the podium, the whole ranking, and the saving of
// the results (CSV and printable page) in the working folder's
// "resultats" folder, only when the teacher asks.

#include <QWidget>
#include <filesystem>

#include "ClassSession.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vornel::classroom {

class ClassResultsWindow : public QWidget {
    Q_OBJECT
public:
    // `folder` is the working folder (portable or per-user).
    ClassResultsWindow(ClassSession& session, std::filesystem::path folder, QWidget* parent = nullptr);

    void onSaveClicked();

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ClassSession& m_session;
    std::filesystem::path m_folder;
    QLabel* m_podium[3];
    QTableWidget* m_table;
    QLabel* m_saved;
    QPushButton* m_save;
    QPushButton* m_menu;
};

}  // namespace vornel::classroom
