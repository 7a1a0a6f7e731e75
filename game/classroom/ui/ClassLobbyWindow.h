#pragma once
// The lobby of a class game, for the projector: the address to type, its QR
// code, the game code and the pupils as they arrive.

#include <QWidget>

#include "ClassSession.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vornel::classroom {

class ClassLobbyWindow : public QWidget {
    Q_OBJECT
public:
    // Starts the session's server; `addresses` are the computer's IPv4
    // addresses (the window picks the one to show).
    ClassLobbyWindow(ClassSession& session, const std::vector<std::string>& addresses,
                     QWidget* parent = nullptr);

    // The address shown in large letters ("" when the server could not start).
    QString shownAddress() const;

signals:
    void startRequested();
    void backRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onPlayersChanged();
    void onRemoveClicked();
    void onCloseRegistrationClicked();
    void drawQr();

    ClassSession& m_session;
    QString m_url;
    QLabel* m_labelAdresse;
    QLabel* m_labelAutres;
    QLabel* m_qr;
    QLabel* m_labelCode;
    QLabel* m_labelNombre;
    QListWidget* m_liste;
    QPushButton* m_retirer;
    QPushButton* m_fermer;
    QPushButton* m_commencer;
    QPushButton* m_retour;
};

// The computer's IPv4 addresses, as the network interfaces give them.
std::vector<std::string> localAddresses();

}  // namespace vornel::classroom
