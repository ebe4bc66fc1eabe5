// A daytime server on 127.0.0.1 for the tests: answers each connection as told,
// in pieces, not at all, or without end.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace vantrell {

// Each connection is answered by the mode set when it is accepted, while pieces_ and closeAfter_
// are read again at every send, so a Reply() made between runs changes what the next run receives.
class DaytimeServer {
public:
    // Reply sends pieces_, Silent accepts and sends nothing, and Endless writes 4096-byte blocks
    // with no line end.
    enum class Mode { Reply, Silent, Endless };

    DaytimeServer() {
        // Port 0 lets the system choose a free port, which Address() reads back through
        // serverPort().
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }

    // The pieces are sent a moment apart, so they tend to arrive as separate reads.
    void Reply(QList<QByteArray> pieces, bool closeAfter = true) {
        mode_ = Mode::Reply;
        pieces_ = std::move(pieces);
        closeAfter_ = closeAfter;
    }
    void Silent() { mode_ = Mode::Silent; }
    void Endless() { mode_ = Mode::Endless; }
    // Holds the reply until Release().
    void Hold() { held_ = true; }
    void Release() {
        held_ = false;
        // Only the most recently accepted connection is started, from its first piece; an earlier
        // held connection stays unanswered.
        if (last_) sendPiece(last_, 0);
    }

    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    int connections() const { return connections_; }
    // Connections the client closed before the server did.
    int closedByClient() const { return closedByClient_; }
    qint64 bytesSent() const { return bytesSent_; }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            last_ = socket;
            // The flag lets the disconnected handler tell a close begun by sendPiece from one
            // begun by the client, so only the latter counts in closedByClient_.
            socket->setProperty("serverClosing", false);
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                if (!socket->property("serverClosing").toBool()) ++closedByClient_;
                socket->deleteLater();
            });
            // Silent mode, and Reply while held, leave the socket open with nothing sent.
            if (mode_ == Mode::Reply && !held_) sendPiece(socket, 0);
            if (mode_ == Mode::Endless) flood(socket);
        }
    }

    void sendPiece(QPointer<QTcpSocket> socket, int index) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
        // Past the last piece, or at once when pieces_ is empty, the server closes the connection
        // only if closeAfter_ is set.
        if (index >= pieces_.size()) {
            if (closeAfter_) {
                socket->setProperty("serverClosing", true);
                socket->disconnectFromHost();
            }
            return;
        }
        socket->write(pieces_[index]);
        socket->flush();
        // The timer is bound to the socket and is dropped if the socket goes first; the QPointer
        // and state check cover a socket that is closing.
        QTimer::singleShot(20, socket, [this, socket, index] { sendPiece(socket, index + 1); });
    }

    void flood(QPointer<QTcpSocket> socket) {
        // bytesSent_ adds up over all connections; once it passes 64 << 20, which is 67,108,864
        // bytes, no connection gets more.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState || bytesSent_ > (64 << 20)) return;
        bytesSent_ += socket->write(QByteArray(4096, '7'));
        QTimer::singleShot(1, socket, [this, socket] { flood(socket); });
    }

    QTcpServer server_;
    Mode mode_ = Mode::Silent;
    QList<QByteArray> pieces_;
    bool closeAfter_ = true;
    bool held_ = false;
    QPointer<QTcpSocket> last_;
    int connections_ = 0;
    int closedByClient_ = 0;
    qint64 bytesSent_ = 0;
};

}  // namespace vantrell
