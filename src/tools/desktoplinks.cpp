#include "tools/desktoplinks.h"

#include <QDesktopServices>
#include <QUrl>

namespace vantrell {

void DesktopLinks::Open(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace vantrell
