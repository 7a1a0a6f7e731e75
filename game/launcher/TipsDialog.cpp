#include "TipsDialog.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "BankFiles.h"
#include "PresentationTexts.h"
#include "PlatformQt.h"

namespace vornel {

namespace {
constexpr const char* kTipsBackground = "fondconseil.jpg";
QString qs(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TipsDialog::TipsDialog(TipsRotation tips, const std::filesystem::path& programFolder, QWidget* menu)
    : QDialog(menu), m_tips(std::move(tips)) {
    setObjectName("FormConseil");
    setWindowTitle(qs(kTipsCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedSize(480, 320);  // the size of its picture
    m_background = pictureFile(findFileNoCase(programFolder / kTipsBackground));

    m_label1 = new QLabel(qs(kTipsHeading), this);
    m_label1->setObjectName("Label1");
    m_label1->setGeometry(48, 18, 400, 36);
    QFont heading = m_label1->font();
    heading.setPointSize(16);
    heading.setBold(true);
    m_label1->setFont(heading);
    m_label1->setStyleSheet("QLabel { color: #1d3f8f; }");

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName("Text1");
    m_text1->setReadOnly(true);
    m_text1->setGeometry(48, 62, 340, 180);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont body = m_text1->font();
    body.setPointSize(12);
    m_text1->setFont(body);
    m_text1->setStyleSheet(
        "QPlainTextEdit { color: #10233f; background: rgba(255, 255, 255, 225); border: 1px solid #8aa4d6; "
        "border-radius: 6px; padding: 6px; }");

    m_command2 = new QPushButton(qs(kTipsNextCaption), this);
    m_command2->setObjectName("Command2");
    m_command2->setGeometry(198, 262, 90, 34);
    connect(m_command2, &QPushButton::clicked, this, &TipsDialog::showNextTip);

    m_command3 = new QPushButton(qs(kTipsOkCaption), this);
    m_command3->setObjectName("Command3");
    m_command3->setGeometry(298, 262, 90, 34);
    m_command3->setDefault(true);
    connect(m_command3, &QPushButton::clicked, this, &TipsDialog::closeTips);

    showTip();
}

void TipsDialog::showTip() { m_text1->setPlainText(QString::fromStdString(m_tips.tip())); }

void TipsDialog::showNextTip() {
    m_tips.next();
    showTip();
}

void TipsDialog::closeTips() { accept(); }

void TipsDialog::done(int result) {
    QDialog::done(result);
    if (!m_closed) {
        m_closed = true;
        emit closed();
    }
}

void TipsDialog::paintEvent(QPaintEvent* event) {
    if (!m_background.isNull()) {
        // The picture covers the window, centred, without distortion.
        const QPixmap p =
            m_background.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QPainter painter(this);
        painter.drawPixmap((width() - p.width()) / 2, (height() - p.height()) / 2, p);
    }
    QDialog::paintEvent(event);
}

}  // namespace vornel
