// Points libpulse at a sound server that is not there, for one test.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vantrell::platform {

class NoServer {
public:
    NoServer() : saved_(qgetenv("PULSE_SERVER")) {
        qputenv("PULSE_SERVER", "unix:/nonexistent/vantrell-test/native");
    }
    ~NoServer() { qputenv("PULSE_SERVER", saved_); }
    NoServer(const NoServer&) = delete;
    NoServer& operator=(const NoServer&) = delete;

private:
    QByteArray saved_;
};

}  // namespace vantrell::platform
