#pragma once
// The class play window on the projector: the question and its answers,
// the answers received growing live, the time bar, then the right answer,
// the comment, how many chose each answer and the five best so far. The
// question is typed out and sounds as in the keyboard game (ClassPace).

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "ClassPace.h"
#include "ClassSession.h"
#include "Platform.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vornel::classroom {

class AnswerChart;

class ClassPlayWindow : public QWidget {
    Q_OBJECT
public:
    ClassPlayWindow(ClassSession& session, Services& services, QWidget* parent = nullptr);

    // The space bar, as the key does it.
    void onSpacePressed();
    // One tick of the display timer while the question is typed out; once
    // it is, the phones' answer window opens.
    void onDisplayTick();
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
    void startQuestion();
    void effect(const std::string& file);
    void showPicture();

    ClassSession& m_session;
    Services& m_services;
    ClassPace m_pace;
    QTimer m_timer;
    QTimer m_displayTimer;
    QPixmap m_picture;
    int m_pictureSize = -1;  // the question's picture size code, -1 without
    QLabel* m_labelNBQuest;
    QLabel* m_labelReponses;
    QLabel* m_labelTheme;
    QLabel* m_textQuestion;
    QLabel* m_textRep[3];
    QLabel* m_imageQuestion;
    QLabel* m_textExplication;
    QLabel* m_labelMSG;
    QLabel* m_meilleurs;
    QProgressBar* m_barre;
    AnswerChart* m_chart;
    QPushButton* m_quit;
};

}  // namespace vornel::classroom
