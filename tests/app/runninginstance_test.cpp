// One calculator per user: a later start finds the running one through its
// socket and is answered; a socket left by a calculator that ended is taken over.
#include "app/runninginstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

using vantrell::RunningInstance;

class RunningInstanceTest : public QObject {
    Q_OBJECT

    // Asks from a thread of its own, as another process would, while this
    // thread's event loop lets the listener answer.
    static bool AskFromElsewhere(const std::string& path) {
        std::atomic<bool> done{false};
        bool answered = false;
        std::thread asker([&] {
            answered = RunningInstance::ClaimOrAsk(path).answered;
            done = true;
        });
        // The answer comes from this thread's event loop; the asker gives up by itself.
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        asker.join();
        return answered;
    }

private Q_SLOTS:
    void theSocketLivesInThePrivateRuntimeFolder() {
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
        QCOMPARE(vantrell::RunningInstanceSocketPath().value_or(""),
                 std::string("/run/user/1000/vantrell/calculator.socket"));
        qputenv("XDG_RUNTIME_DIR", "relative/folder");
        QVERIFY(!vantrell::RunningInstanceSocketPath().has_value());
        qunsetenv("XDG_RUNTIME_DIR");
        QVERIFY(!vantrell::RunningInstanceSocketPath().has_value());
        if (!saved.isNull()) qputenv("XDG_RUNTIME_DIR", saved);
    }

    void aLaterStartIsAnsweredByTheRunningOne() {
        QTemporaryDir runtime;
        const std::string path = runtime.filePath(QStringLiteral("vantrell/calculator.socket")).toStdString();
        RunningInstance::Claim first = RunningInstance::ClaimOrAsk(path);
        QVERIFY(!first.answered);
        QVERIFY(first.listener != nullptr);
        struct stat folder {};
        struct stat socket {};
        QCOMPARE(::stat(runtime.filePath(QStringLiteral("vantrell")).toLocal8Bit().constData(), &folder), 0);
        QCOMPARE(folder.st_mode & 0777, 0700u);
        QCOMPARE(::stat(path.c_str(), &socket), 0);
        QCOMPARE(socket.st_mode & 0077, 0u);

        int cameForward = 0;
        first.listener->Serve([&cameForward] { ++cameForward; });
        QVERIFY(AskFromElsewhere(path));
        QVERIFY(AskFromElsewhere(path));
        QCOMPARE(cameForward, 2);

        // Ended, it takes its socket with it; the next start is the one that listens.
        first.listener.reset();
        QVERIFY(::access(path.c_str(), F_OK) != 0);
        RunningInstance::Claim next = RunningInstance::ClaimOrAsk(path);
        QVERIFY(!next.answered);
        QVERIFY(next.listener != nullptr);
    }

    // A calculator killed leaves its socket file; nobody answers there.
    void aSocketLeftBehindIsTakenOver() {
        QTemporaryDir runtime;
        const std::string path = runtime.filePath(QStringLiteral("vantrell/calculator.socket")).toStdString();
        QVERIFY(QDir(runtime.path()).mkpath(QStringLiteral("vantrell")));
        const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        QCOMPARE(::bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(dead);
        QVERIFY(::access(path.c_str(), F_OK) == 0);

        RunningInstance::Claim claim = RunningInstance::ClaimOrAsk(path);
        QVERIFY(!claim.answered);
        QVERIFY(claim.listener != nullptr);
        int cameForward = 0;
        claim.listener->Serve([&cameForward] { ++cameForward; });
        QVERIFY(AskFromElsewhere(path));
        QCOMPARE(cameForward, 1);
    }
};

QTEST_GUILESS_MAIN(RunningInstanceTest)
#include "runninginstance_test.moc"
