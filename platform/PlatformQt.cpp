#include "PlatformQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTranslator>
#include <QUrl>

#include <cstdio>
#include <exception>

#include "BankFiles.h"

namespace vornel {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s : erreur inattendue : %s\n", qPrintable(applicationName()), e.what());
    } catch (...) {
        std::fprintf(stderr, "%s : erreur inattendue\n", qPrintable(applicationName()));
    }
    return false;
}

QPixmap pictureFile(const std::filesystem::path& file) {
    QPixmap p;
    if (isRegularFile(file)) p.load(QString::fromStdString(file.string()));
    return p;
}

void setUpApplication(QApplication& app) {
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

QtTimer::QtTimer() {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_handler) m_handler();
    });
}

void QtTimer::setHandler(std::function<void()> handler) { m_handler = std::move(handler); }
void QtTimer::setInterval(int ms) { m_timer.setInterval(ms); }
int QtTimer::interval() const { return m_timer.interval(); }
void QtTimer::setEnabled(bool enabled) {
    if (enabled && !m_timer.isActive())
        m_timer.start();
    else if (!enabled)
        m_timer.stop();
}
bool QtTimer::enabled() const { return m_timer.isActive(); }

MsgResult QtDialogs::message(const std::string& text, const std::string& title, MsgButtons buttons,
                             MsgIcon icon) {
    return show(text, title, buttons, icon, std::nullopt);
}

MsgResult QtDialogs::messageWithDefault(const std::string& text, const std::string& title, MsgButtons buttons,
                                        MsgIcon icon, MsgResult defaultButton) {
    return show(text, title, buttons, icon, defaultButton);
}

MsgResult QtDialogs::show(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon,
                          std::optional<MsgResult> defaultButton) {
    QMessageBox box(m_parent);
    box.setObjectName("MessageBox");
    box.setWindowTitle(QString::fromStdString(title));
    // Line breaks in the messages are carriage returns.
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n").replace('\r', '\n');
    box.setText(t);
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    if (defaultButton) {
        switch (*defaultButton) {
            case MsgResult::Ok:
                box.setDefaultButton(QMessageBox::Ok);
                break;
            case MsgResult::Cancel:
                box.setDefaultButton(QMessageBox::Cancel);
                break;
            case MsgResult::Yes:
                box.setDefaultButton(QMessageBox::Yes);
                break;
            case MsgResult::No:
                box.setDefaultButton(QMessageBox::No);
                break;
        }
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        case QMessageBox::Ok:
            return MsgResult::Ok;
        default:
            return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    QInputDialog dlg(m_parent);
    dlg.setObjectName("InputBox");
    dlg.setWindowTitle(QString::fromStdString(title));
    dlg.setLabelText(QString::fromStdString(prompt));
    dlg.setTextValue(QString::fromStdString(defaultText));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue().toStdString();
}

void QtBeeper::beep() { QApplication::beep(); }

bool QtLauncher::startDetached(const std::string& program, WindowMode) {
    // Window modes are a request that desktop programs on this platform
    // handle themselves; the program is started detached either way.
    const QString path = QString::fromStdString(program);
    const QFileInfo info(path);
    if (!info.exists() || !info.isExecutable()) return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

bool QtLauncher::openUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace vornel
