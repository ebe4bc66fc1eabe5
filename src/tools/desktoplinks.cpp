/*
 * Opens an address with xdg-open when it is found on the path, and otherwise through
 * QDesktopServices. Either way, `cannot` is called when nothing could take the address.
 */
#include "tools/desktoplinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vantrell {

void DesktopLinks::Open(const std::string& address, std::function<void()> cannot) {
    const QString url = QString::fromStdString(address);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open, openUrl's return is the only sign of failure.
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)) && cannot) cannot();
        return;
    }
    // xdg-open starts whatever the desktop has, and fails when it has nothing.
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process,
                     [process, cannot](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && cannot) cannot();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, cannot](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         if (cannot) cannot();
                         process->deleteLater();
                     });
    process->start(opener, {url});
}

}  // namespace vantrell
