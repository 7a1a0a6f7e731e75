#include "ClassResultsWindow.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClassResults.h"
#include "ClassStyle.h"

namespace vornel::classroom {

ClassResultsWindow::ClassResultsWindow(ClassSession& session, std::filesystem::path folder, QWidget* parent)
    : QWidget(parent), m_session(session), m_folder(std::move(folder)) {
    setObjectName("ClassResults");
    setWindowTitle(QString::fromUtf8("Vornel — Résultats de la classe"));
    setStyleSheet(kClassWindowStyle);
    const ClassGame& g = *m_session.game;
    const bool betting = g.config().betMode;

    auto* title = new QLabel(QString::fromUtf8("PARTIE TERMINÉE !"), this);
    title->setObjectName("LabelTitre");
    title->setAlignment(Qt::AlignCenter);
    auto* podium = new QHBoxLayout;
    const auto ranking = g.ranking(false);
    // Second, first, third, as on a podium.
    const int order[3] = {1, 0, 2};
    for (int k : order) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("Podium_%1").arg(k));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        if (static_cast<std::size_t>(k) < ranking.size()) {
            const ClassPlayer& p =
                g.players()[static_cast<std::size_t>(ranking[static_cast<std::size_t>(k)].player)];
            l->setText(QString::fromUtf8("%1\n%2\n%3 %")
                           .arg(ranking[static_cast<std::size_t>(k)].rank == 1
                                    ? QString::fromUtf8("1er")
                                    : QString::fromUtf8("%1e").arg(ranking[static_cast<std::size_t>(k)].rank))
                           .arg(QString::fromStdString(p.name))
                           .arg(ranking[static_cast<std::size_t>(k)].value));
        }
        const char* colours[3] = {"#ffd24d", "#d6dbe4", "#d99a5b"};
        l->setStyleSheet(
            QString("background: %1; color: #10243e; border-radius: 8px; padding: 8px;").arg(colours[k]));
        m_podium[k] = l;
        podium->addWidget(l, 1, Qt::AlignBottom);
    }

    QStringList headers{QString::fromUtf8("Place"), QString::fromUtf8("Nom"),
                        QString::fromUtf8("Bonnes réponses"), QString::fromUtf8("Pourcentage"),
                        QString::fromUtf8("Temps total")};
    if (betting) headers << QString::fromUtf8("Points de pari") << QString::fromUtf8("Place au pari");
    m_table = new QTableWidget(static_cast<int>(ranking.size()), static_cast<int>(headers.size()), this);
    m_table->setObjectName("TableClassement");
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    std::vector<int> betRank(g.players().size(), 0);
    if (betting)
        for (const Standing& s : g.ranking(true)) betRank[static_cast<std::size_t>(s.player)] = s.rank;
    for (std::size_t r = 0; r < ranking.size(); ++r) {
        const ClassPlayer& p = g.players()[static_cast<std::size_t>(ranking[r].player)];
        QStringList cells{
            QString::number(ranking[r].rank), QString::fromStdString(p.name), QString::number(p.rightCount),
            QString::fromUtf8("%1 %").arg(ranking[r].value),
            QString::fromUtf8("%1 s").arg(
                QString::number(static_cast<double>(p.totalTime) / 1000.0, 'f', 1).replace('.', ','))};
        if (betting)
            cells << QString::number(p.betPoints)
                  << QString::number(betRank[static_cast<std::size_t>(ranking[r].player)]);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);  // items show their text as typed
            item->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            m_table->setItem(static_cast<int>(r), c, item);
        }
    }

    m_saved = new QLabel(this);
    m_saved->setObjectName("LabelEnregistre");
    m_saved->setTextFormat(Qt::PlainText);
    m_saved->setWordWrap(true);
    m_saved->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_save = new QPushButton(QString::fromUtf8("&Enregistrer les résultats"), this);
    m_save->setObjectName("CommandEnregistrer");
    m_menu = new QPushButton(QString::fromUtf8("Retour au &menu"), this);
    m_menu->setObjectName("CommandRetour");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_saved, 1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_menu);

    auto* whole = new QVBoxLayout(this);
    whole->addWidget(title);
    whole->addLayout(podium, 2);
    whole->addWidget(m_table, 3);
    whole->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &ClassResultsWindow::onSaveClicked);
    connect(m_menu, &QPushButton::clicked, this, &ClassResultsWindow::closed);
}

void ClassResultsWindow::onSaveClicked() {
    const QDateTime now = QDateTime::currentDateTime();
    const SavedResults saved =
        saveResults(*m_session.game, m_folder, m_session.bankName, now.toString("yyyy-MM-dd").toStdString(),
                    now.toString("HH'h'mm").toStdString());
    if (!saved.error.empty()) {
        m_saved->setText(QString::fromUtf8("Les résultats n'ont pas pu être enregistrés dans %1 : %2")
                             .arg(QString::fromStdString((m_folder / kResultsFolder).string()),
                                  QString::fromStdString(saved.error)));
        return;
    }
    m_saved->setText(QString::fromUtf8("Résultats enregistrés : %1 et %2")
                         .arg(QString::fromStdString(std::filesystem::absolute(saved.csv).string()),
                              QString::fromStdString(saved.html.filename().string())));
}

void ClassResultsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    const auto setSize = [](QWidget* w, int px, bool bold = false) {
        QFont f = w->font();
        f.setPixelSize(std::max(10, px));
        f.setBold(bold);
        w->setFont(f);
    };
    setSize(findChild<QLabel*>("LabelTitre"), h / 16, true);
    setSize(m_podium[0], h / 20, true);
    setSize(m_podium[1], h / 26, true);
    setSize(m_podium[2], h / 28, true);
    m_podium[0]->setMinimumHeight(h / 4);
    m_podium[1]->setMinimumHeight(h / 5);
    m_podium[2]->setMinimumHeight(h / 6);
    setSize(m_table, h / 45);
    setSize(m_table->horizontalHeader(), h / 50, true);
    setSize(m_saved, h / 50);
    setSize(m_save, h / 40);
    setSize(m_menu, h / 40);
}

}  // namespace vornel::classroom
