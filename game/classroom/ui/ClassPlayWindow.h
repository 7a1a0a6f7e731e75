#pragma once
// The class play window on the projector: the question and its answers,
// the answers received growing live, the time bar, then the right answer,
// the comment, how many chose each answer and the five best so far.

#include <QTimer>
#include <QWidget>

#include "ClassSession.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vornel::classroom {

class AnswerChart;

class ClassPlayWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClassPlayWindow(ClassSession& session, QWidget* parent = nullptr);

    // The space bar, as the key does it.
    void onSpacePressed();
    // Shows the state of the game and of the question.
    void refresh();

signals:
    void gameFinished();
    void abandoned();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onTick();
    void onAnswerTaken();
    void onQuitClicked();
    void send(const std::vector<Delivery>& deliveries);

    ClassSession& m_session;
    QTimer m_timer;
    QLabel* m_labelNBQuest;
    QLabel* m_labelReponses;
    QLabel* m_labelTheme;
    QLabel* m_textQuestion;
    QLabel* m_textRep[3];
    QLabel* m_textExplication;
    QLabel* m_labelMSG;
    QLabel* m_meilleurs;
    QProgressBar* m_barre;
    AnswerChart* m_chart;
    QPushButton* m_quit;
};

}  // namespace vornel::classroom
