/*
 * Projector lobby for a class game. The constructor builds the widgets, starts the session's
 * server on the configured listen address, and ranks the addresses through `shownAddresses`. The
 * first ranked address goes into the large label and the QR code, the others into a small line.
 * Fonts and the QR size follow the window size on every resize. The player list is rebuilt from
 * the game on each `playersChanged` signal from the server and after each removal. Start and back
 * are only forwarded as signals.
 */
#include "ClassLobbyWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClassStyle.h"
#include "NetworkChoice.h"
#include "QrCode.h"

namespace vornel::classroom {

// Only IPv4, non-loopback addresses are listed; `shownAddresses` decides their order and whether
// loopback is shown.
std::vector<std::string> localAddresses() {
    std::vector<std::string> out;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            out.push_back(a.toString().toStdString());
    return out;
}

ClassLobbyWindow::ClassLobbyWindow(ClassSession& session, const std::vector<std::string>& addresses,
                                   QWidget* parent)
    : QWidget(parent), m_session(session) {
    setObjectName("ClassLobby");
    setWindowTitle(QString::fromUtf8("Vornel — Toute la classe"));
    setStyleSheet(kClassWindowStyle);

    auto* title = new QLabel(QString::fromUtf8("Toute la classe joue sur ses téléphones"), this);
    title->setObjectName("LabelTitre");
    m_labelAdresse = new QLabel(this);
    m_labelAdresse->setObjectName("LabelAdresse");
    m_labelAdresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labelAutres = new QLabel(this);
    m_labelAutres->setObjectName("LabelAutresAdresses");
    m_labelAutres->setWordWrap(true);
    m_qr = new QLabel(this);
    m_qr->setObjectName("ImageQR");
    m_qr->setAlignment(Qt::AlignCenter);
    m_labelCode = new QLabel(this);
    m_labelCode->setObjectName("LabelCode");
    m_labelNombre = new QLabel(this);
    m_labelNombre->setObjectName("LabelNombre");
    m_liste = new QListWidget(this);
    m_liste->setObjectName("ListeJoueurs");
    m_liste->setViewMode(QListView::IconMode);
    m_liste->setFlow(QListView::LeftToRight);
    m_liste->setWrapping(true);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setMovement(QListView::Static);
    m_liste->setSpacing(6);
    m_retirer = new QPushButton(QString::fromUtf8("&Retirer"), this);
    m_retirer->setObjectName("CommandRetirer");
    m_fermer = new QPushButton(QString::fromUtf8("&Fermer les inscriptions"), this);
    m_fermer->setObjectName("CommandFermer");
    m_commencer = new QPushButton(QString::fromUtf8("&Commencer"), this);
    m_commencer->setObjectName("CommandCommencer");
    m_retour = new QPushButton(QString::fromUtf8("Re&tour"), this);
    m_retour->setObjectName("CommandRetour");

    auto* left = new QVBoxLayout;
    auto* open = new QLabel(QString::fromUtf8("Sur le téléphone, ouvrez :"), this);
    open->setObjectName("LabelOuvrez");
    left->addWidget(open);
    left->addWidget(m_labelAdresse);
    left->addWidget(m_labelAutres);
    left->addWidget(m_qr, 1);
    left->addWidget(m_labelCode);
    auto* right = new QVBoxLayout;
    right->addWidget(m_labelNombre);
    right->addWidget(m_liste, 1);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_retirer);
    rowButtons->addWidget(m_fermer);
    rowButtons->addStretch(1);
    rowButtons->addWidget(m_retour);
    rowButtons->addWidget(m_commencer);
    right->addLayout(rowButtons);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(title);
    whole->addLayout(columns, 1);

    // `shownAddresses` gives loopback when no address is known, as its test shows, so `front()`
    // has an element in that case.
    const std::vector<std::string> ranked = shownAddresses(m_session.settings.listen, addresses);
    // An empty listen setting means every interface.
    const QHostAddress listen = m_session.settings.listen.empty()
                                    ? QHostAddress(QHostAddress::Any)
                                    : QHostAddress(QString::fromStdString(m_session.settings.listen));
    if (m_session.server->start(listen)) {
        const int port = m_session.server->port();
        // The QR URL carries the game code; the large label shows the bare address, since the code
        // has its own label.
        m_url = QString::fromStdString(pageAddress(ranked.front(), port, m_session.game->code()));
        m_labelAdresse->setText(QString::fromStdString(pageAddress(ranked.front(), port)));
        QStringList others;
        for (std::size_t i = 1; i < ranked.size(); ++i)
            others << QString::fromStdString(pageAddress(ranked[i], port));
        if (!others.isEmpty())
            m_labelAutres->setText(QString::fromUtf8("Autres adresses : ") + others.join("   "));
    } else {
        // When no port can be taken, `m_url` stays empty, so `drawQr` draws nothing and the start
        // button is disabled.
        m_labelAdresse->setText(
            QString::fromUtf8("Aucun port libre à partir de %1").arg(m_session.settings.port));
        m_commencer->setEnabled(false);
    }
    m_labelCode->setText(
        QString::fromUtf8("Code de la partie : %1").arg(QString::fromStdString(m_session.game->code())));

    connect(m_session.server.get(), &ClassServer::playersChanged, this, &ClassLobbyWindow::onPlayersChanged);
    connect(m_retirer, &QPushButton::clicked, this, &ClassLobbyWindow::onRemoveClicked);
    connect(m_fermer, &QPushButton::clicked, this, &ClassLobbyWindow::onCloseRegistrationClicked);
    connect(m_commencer, &QPushButton::clicked, this, &ClassLobbyWindow::startRequested);
    connect(m_retour, &QPushButton::clicked, this, &ClassLobbyWindow::backRequested);
    // Fills the list and count before the first signal, and draws the QR at the initial size;
    // `resizeEvent` redraws it later.
    onPlayersChanged();
    drawQr();
}

QString ClassLobbyWindow::shownAddress() const {
    // Returns an empty string while the server is not running, whatever the label holds.
    return m_session.server->running() ? m_labelAdresse->text() : QString();
}

void ClassLobbyWindow::onPlayersChanged() {
    const auto& players = m_session.game->players();
    // The selection is remembered as the player's index in the game, not as a row, because the
    // list is cleared and rebuilt below.
    const int selected = m_liste->currentItem() ? m_liste->currentItem()->data(Qt::UserRole).toInt() : -1;
    m_liste->clear();
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Removed players are skipped, so rows do not line up with player indices; the index in
        // Qt::UserRole maps each row back.
        if (players[i].removed) continue;
        // A list item shows its text as typed, never as rich text.
        auto* item = new QListWidgetItem(QString::fromStdString(players[i].name), m_liste);
        item->setData(Qt::UserRole, static_cast<int>(i));
        // Disconnected players stay listed but are greyed.
        if (!players[i].connected) item->setForeground(QColor(150, 160, 180));
        if (static_cast<int>(i) == selected) m_liste->setCurrentItem(item);
    }
    // The count comes from the game's `playerCount`, not from the number of rows, and 0 or 1 uses
    // the singular wording.
    const int n = m_session.game->playerCount();
    m_labelNombre->setText(n <= 1 ? QString::fromUtf8("%1 élève connecté").arg(n)
                                  : QString::fromUtf8("%1 élèves connectés").arg(n));
}

void ClassLobbyWindow::onRemoveClicked() {
    QListWidgetItem* item = m_liste->currentItem();
    if (!item) return;
    // The game's removal result goes to the server for delivery, then the list is rebuilt at once
    // without waiting for a signal.
    m_session.server->deliver(m_session.game->removePlayer(item->data(Qt::UserRole).toInt()));
    onPlayersChanged();
}

void ClassLobbyWindow::onCloseRegistrationClicked() {
    // Nothing here reopens registration, so the button is disabled for the life of the window.
    m_session.game->closeRegistration();
    m_fermer->setEnabled(false);
    m_fermer->setText(QString::fromUtf8("Inscriptions fermées"));
}

void ClassLobbyWindow::keyPressEvent(QKeyEvent* event) {
    // Delete and Backspace act like the remove button on the selected player, and do nothing when
    // no player is selected.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        onRemoveClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClassLobbyWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Sized by the height, and by the width too where the game code and the
    // row of buttons share a line: a narrow window would push them out.
    const int h = height(), w = width();
    const auto setSize = [](QWidget* w, int px, bool bold = false) {
        QFont f = w->font();
        // Every font has a 10 px floor; for example, a 720 px window gives the "open" label 720/36
        // = 20 px.
        f.setPixelSize(std::max(10, px));
        f.setBold(bold);
        w->setFont(f);
    };
    setSize(findChild<QLabel*>("LabelOuvrez"), h / 36);
    for (QPushButton* b : {m_retirer, m_fermer, m_commencer, m_retour}) setSize(b, std::min(h / 36, w / 80), true);
    setSize(findChild<QLabel*>("LabelTitre"), h / 22, true);
    setSize(m_labelAdresse, h / 18, true);
    setSize(m_labelAutres, h / 50);
    setSize(m_labelCode, std::min(h / 16, w / 36), true);
    setSize(m_labelNombre, h / 28, true);
    setSize(m_liste, h / 32);
    drawQr();
}

void ClassLobbyWindow::drawQr() {
    if (m_url.isEmpty()) return;
    // The QR side is 45% of the height or 35% of the width, whichever is smaller, but never below
    // 120 px; 1280×800 gives min(360, 448) = 360.
    const int side = std::max(120, std::min(height() * 45 / 100, width() * 35 / 100));
    // Drawn once at scale 1 to learn its pixel width, then again at the largest whole scale that
    // fits; a width of 33 would give scale 10, so 330 px.
    const QImage code = qrImage(m_url, 1);
    if (code.isNull()) return;
    const int scale = std::max(1, side / code.width());
    m_qr->setPixmap(QPixmap::fromImage(qrImage(m_url, scale)));
}

}  // namespace vornel::classroom
