#include "PlatformQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "BankFiles.h"
#include "FirstWindowQuit.h"
#include "ProgramFolder.h"

namespace vornel {

namespace {

std::optional<std::string> environment(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

void tell(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QCoreApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName("MessageBox");
    box.exec();
}

}  // namespace

FrenchLocaleForQt::FrenchLocaleForQt() {
    std::setlocale(LC_ALL, "");
    m_undo = applyVariableChanges(frenchLocaleChanges(localeVariablesOfProcess()));
}

void FrenchLocaleForQt::restoreEnvironment() { applyVariableChanges(std::exchange(m_undo, {})); }

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    QLocale::system();  // read now, from the French variables
    restoreEnvironment();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\u00A0: erreur inattendue\u00A0: %s\n", qPrintable(applicationName()), e.what());
    } catch (...) {
        std::fprintf(stderr, "%s\u00A0: erreur inattendue\n", qPrintable(applicationName()));
    }
    return false;
}

QImage pictureImage(const std::filesystem::path& file) {
    QImage image;
    if (isRegularFile(file)) image.load(QString::fromStdString(file.string()));
    return image;
}

QPixmap pictureFile(const std::filesystem::path& file) { return QPixmap::fromImage(pictureImage(file)); }

FirstWindowGate::FirstWindowGate(int longestWaitMs) : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    m_longestWait.setSingleShot(true);
    connect(&m_longestWait, &QTimer::timeout, this, &FirstWindowGate::open);
    m_longestWait.start(longestWaitMs);
}

void FirstWindowGate::add(std::function<void()> work) {
    if (m_open)
        work();
    else
        m_waiting.push_back(std::move(work));
}

bool FirstWindowGate::eventFilter(QObject* watched, QEvent* event) {
    // A window's paint event comes before its controls are painted and the
    // whole is shown; the queued call runs after that.
    if (!m_open && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        QMetaObject::invokeMethod(this, &FirstWindowGate::open, Qt::QueuedConnection);
    return false;
}

void FirstWindowGate::open() {
    if (m_open) return;
    m_open = true;
    QCoreApplication::instance()->removeEventFilter(this);
    m_longestWait.stop();
    for (auto& work : std::exchange(m_waiting, {})) work();
}

void afterFirstWindowShown(std::function<void()> work) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        work();
        return;
    }
    // One gate for each application (a test may make several in turn).
    static QPointer<FirstWindowGate> gate;
    if (!gate) gate = new FirstWindowGate;
    gate->add(std::move(work));
}

void setWindowIconOnceShown(const std::filesystem::path& file) {
    afterFirstWindowShown([file] {
        const QPixmap icon = pictureFile(file);
        if (!icon.isNull()) QApplication::setWindowIcon(QIcon(icon));
    });
}

void installFrenchTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

bool setUpApplication(QApplication& app) {
    installFrenchTranslation(app);
    FirstWindowQuit::installIfAsked(app);

    const std::filesystem::path executable = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    FolderPlaces places;
    places.executableFolder = executable;
    places.deliveredFolder = (executable / VORNEL_DATA_FROM_BIN).lexically_normal();
    places.dataHome = environment("XDG_DATA_HOME");
    places.home = environment("HOME");
    const FolderChoice choice = chooseProgramFolder(places);
    if (choice.folder.empty()) {
        tell(QMessageBox::Critical, choice.error);
        return false;
    }
    if (!choice.warning.empty()) tell(QMessageBox::Warning, choice.warning);
    if (!QDir::setCurrent(QFile::decodeName(choice.folder.c_str()))) {
        tell(QMessageBox::Critical, "Vornel ne peut pas ouvrir son dossier de travail\u00A0:\n" + choice.folder.string());
        return false;
    }
    return true;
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

QWidget* frontWindowOf(QWidget* owner) {
    QWidget* front = owner;
    while (front) {
        QWidget* next = nullptr;
        for (QObject* child : front->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && w->isWindow() && w->isVisible() && !w->inherits("QMenu")) next = w;
        }
        if (!next) break;
        front = next;
    }
    return front;
}

namespace {
class ActivationPasser : public QObject {
public:
    explicit ActivationPasser(QWidget& owner) : QObject(&owner), m_owner(owner) {
        owner.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_owner && event->type() == QEvent::WindowActivate) {
            QTimer::singleShot(0, this, [this] {
                QWidget* front = frontWindowOf(&m_owner);
                if (front == &m_owner || !m_owner.isActiveWindow()) return;
                if (m_owner.isEnabled() && front->windowModality() == Qt::NonModal) return;
                front->raise();
                front->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget& m_owner;
};
}  // namespace

void passActivationToOwnedWindows(QWidget& owner) { new ActivationPasser(owner); }

QWidget* QtDialogs::ownerForNextBox() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return frontWindowOf(m_parent);
}

namespace {
// Gives the window its place in front back once a box on it has closed.
void activateAgain(const QPointer<QWidget>& owner) {
    if (!owner || !owner->isVisible()) return;
    owner->raise();
    owner->activateWindow();
}
}  // namespace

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
    const QPointer<QWidget> owner = ownerForNextBox();
    QMessageBox box(owner);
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
    // Centred over the window it belongs to, once its size is known (a
    // window manager may otherwise leave it where it pleases).
    if (owner && owner->isVisible()) {
        QTimer::singleShot(0, &box, [&box, owner] {
            if (owner) box.move(owner->frameGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
        });
    }
    const int answer = box.exec();
    activateAgain(owner);
    switch (answer) {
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
    const QPointer<QWidget> owner = ownerForNextBox();
    QInputDialog dlg(owner);
    dlg.setObjectName("InputBox");
    dlg.setWindowTitle(QString::fromStdString(title));
    dlg.setLabelText(QString::fromStdString(prompt));
    dlg.setTextValue(QString::fromStdString(defaultText));
    const int answer = dlg.exec();
    activateAgain(owner);
    if (answer != QDialog::Accepted) return std::nullopt;
    return dlg.textValue().toStdString();
}

void QtBeeper::beep() { QApplication::beep(); }

bool QtLauncher::startDetached(const std::string& program, WindowMode,
                               const std::vector<std::string>& arguments) {
    // Window modes are a request that desktop programs on this platform
    // handle themselves; the program is started detached either way.
    // Programs are never in the working folder of an installed program (the
    // user's folder): a relative name is taken beside the running program,
    // which is the program folder itself when that is the working folder.
    const QString path = QString::fromStdString(program);
    const QFileInfo info(QDir(QCoreApplication::applicationDirPath()), path);
    if (!info.exists() || !info.isExecutable()) return false;
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(info.absoluteFilePath(), args, info.absolutePath());
}

bool QtLauncher::openUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace vornel
