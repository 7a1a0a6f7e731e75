#include "QtBrowserLauncher.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <utility>

namespace vornel {

QtBrowserLauncher::QtBrowserLauncher(std::string opener) : m_opener(std::move(opener)) {}

void QtBrowserLauncher::openUrlWatched(const std::string& url, std::function<void()> failed) {
#if defined(Q_OS_LINUX)
    // Opening through the desktop services only says whether the opener
    // could be started, not whether a browser then came up: the opener is
    // run here, the address as one argument (no shell reads it).
    auto* process = new QProcess;
    process->setProgram(QString::fromStdString(m_opener));
    process->setArguments(QStringList{QString::fromStdString(url)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    ++*m_running;
    // The process object goes once the opener has ended (QProcess then
    // reaps it); one left running when the game quits is never killed.
    auto ended = [process, running = m_running, failed = std::move(failed)](bool ok) {
        --*running;
        process->deleteLater();
        if (!ok) failed();
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(false);
    });
    QObject::connect(process, &QProcess::finished, process, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    process->start();
#else
    QtLauncher::openUrlWatched(url, std::move(failed));
#endif
}

}  // namespace vornel
