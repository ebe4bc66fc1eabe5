#include "app/runninginstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "tape/keptfile.h"

namespace vantrell {

namespace {

constexpr char kRequest[] = "forward\n";
constexpr char kReply[] = "ok\n";
// A calculator that does not answer within this time is taken as hung; the
// new start opens a window of its own rather than nothing at all.
constexpr int kAnswerWaitMs = 3000;

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Holds an exclusive lock on a file while it lives, so two starts at once do
// not both take the socket's place.
class FolderLock {
public:
    explicit FolderLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Sends the request and waits for the answer; false when no calculator listens or answers.
bool AskToComeForward(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) ==
            static_cast<ssize_t>(sizeof kRequest - 1)) {
        pollfd wait{fd, POLLIN, 0};
        char reply[sizeof kReply] = {};
        answered =
            ::poll(&wait, 1, kAnswerWaitMs) == 1 &&
            ::recv(fd, reply, sizeof kReply - 1, MSG_WAITALL) == static_cast<ssize_t>(sizeof kReply - 1) &&
            std::memcmp(reply, kReply, sizeof kReply - 1) == 0;
    }
    ::close(fd);
    return answered;
}

int Listen(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // Only the user reaches it, also where the folder were more open.
    const mode_t before = ::umask(0177);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(before);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> RunningInstanceSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
    return std::string(runtime) + "/vantrell/calculator.socket";
}

RunningInstance::Claim RunningInstance::ClaimOrAsk(const std::string& path) {
    Claim claim;
    sockaddr_un address{};
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!FillAddress(path, address) || MakePrivateFolder(folder)) return claim;
    FolderLock lock(folder + "/calculator.lock");
    if (AskToComeForward(address)) {
        claim.answered = true;
        return claim;
    }
    // Left by a calculator that ended without removing it, or by a hung one.
    ::unlink(path.c_str());
    const int fd = Listen(address);
    if (fd >= 0) claim.listener = std::make_unique<RunningInstance>(fd, path);
    return claim;
}

RunningInstance::RunningInstance(int listening, std::string path)
    : listening_(listening), path_(std::move(path)) {
    struct stat bound {};
    if (::stat(path_.c_str(), &bound) == 0) socketFile_ = bound.st_ino;
}

void RunningInstance::Serve(std::function<void()> comeForward) {
    comeForward_ = std::move(comeForward);
    delete notifier_;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(listening_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &RunningInstance::answer);
    // Starts that came while this one was starting.
    answer();
}

RunningInstance::~RunningInstance() {
    delete notifier_;
    // Only our own socket is removed: a later calculator may have taken the place.
    struct stat atPath {};
    if (::stat(path_.c_str(), &atPath) == 0 && atPath.st_ino == socketFile_) ::unlink(path_.c_str());
    ::close(listening_);
}

void RunningInstance::answer() {
    for (;;) {
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        // The request is a few bytes sent with the connection; a peer that
        // sends nothing in a moment is not waited for.
        pollfd wait{fd, POLLIN, 0};
        char request[sizeof kRequest] = {};
        const bool asked = ::poll(&wait, 1, 200) == 1 &&
                           ::recv(fd, request, sizeof kRequest - 1, MSG_DONTWAIT) ==
                               static_cast<ssize_t>(sizeof kRequest - 1) &&
                           std::memcmp(request, kRequest, sizeof kRequest - 1) == 0;
        if (asked) {
            comeForward_();
            ::send(fd, kReply, sizeof kReply - 1, MSG_NOSIGNAL);
        }
        ::close(fd);
    }
}

}  // namespace vantrell
