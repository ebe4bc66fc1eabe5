// vantrell-cli daytime: asks a daytime server for the time, checks the reply as
// the clock window does, prints the time and the offset, and can set the clock.
// Plain POSIX sockets: reading the time needs no Qt.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands.h"
#include "clock/daytime.h"
#include "platform/systemclock_linux.h"
#include "platform/systemclock_timedated.h"

namespace vantrell::cli {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: vantrell-cli daytime [--timeout SECONDS] [--set] [HOST[:PORT]]\n"
    "Prints the server's time as YYYY-MM-DDTHH:MM:SSZ and its offset from this\n"
    "computer's clock in whole seconds (server minus local). HOST defaults to\n"
    "$VANTRELL_TIME_SERVER, then time.nist.gov; PORT to 13; the timeout to 50.\n"
    "--set also sets the system clock. Failures print \"error MESSAGE\" and exit 1.\n";

// The timeout covers connecting and reading together, since one deadline is derived from it.
struct Options {
    double timeoutSeconds = 50;
    bool set = false;
    std::string server;
};

int Fail(const std::string& message) {
    std::cout << "error " << message << '\n';
    return 1;
}

std::variant<Options, std::string> ReadOptions(const std::vector<std::string>& args) {
    Options options;
    // The environment variable gives the default server; a positional HOST given later replaces
    // it.
    const char* fromEnvironment = std::getenv(kTimeServerVariable);
    if (fromEnvironment != nullptr) options.server = fromEnvironment;
    bool serverGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--set") {
            options.set = true;
        } else if (arg == "--timeout") {
            if (i + 1 == args.size()) return std::string("--timeout needs a number of seconds");
            const std::string& text = args[++i];
            char* end = nullptr;
            const double seconds = std::strtod(text.c_str(), &end);
            // The whole text must parse, and the value must be finite, above zero and at most
            // 86400 (one day); "1.5" passes, "0" and "2s" fail.
            if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0 || seconds > 86400) {
                return "not a timeout in seconds: " + text;
            }
            options.timeoutSeconds = seconds;
        } else if (!arg.empty() && arg.front() == '-') {
            return "unknown option: " + arg;
        } else if (serverGiven) {
            return "one server only: " + arg;
        } else if (arg.empty()) {
            // Only an absent server means the default one; an empty name is a mistake.
            return std::string("not a server address: an empty name");
        } else {
            options.server = arg;
            serverGiven = true;
        }
    }
    return options;
}

// Owns a descriptor and closes it once on destruction; copying is deleted so two owners never
// close the same descriptor.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped to 0..2^30 so the count fits poll's int timeout; 0 makes poll return at once after
    // the deadline.
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// Waits for the socket to become ready; false when the deadline passed first.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    pollfd entry{fd, events, 0};
    for (;;) {
        // The timeout is worked out again on each pass, so a retry after EINTR does not extend the
        // deadline.
        const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0) return true;
        if (ready == 0) return false;
        // Any other poll error also returns false, and callers report it as a timeout.
        if (errno != EINTR) return false;
    }
}

struct Connection {
    std::unique_ptr<Socket> socket;
    std::string error;
};

// Tries each resolved address in turn and keeps the first that finishes connecting; the error
// reported is that of the last failed attempt.
Connection Connect(const ServerAddress& server, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(server.port);
    const int lookup = getaddrinfo(server.host.c_str(), port.c_str(), &hints, &found);
    if (lookup != 0) return {nullptr, server.host + ": " + gai_strerror(lookup)};
    // Frees the address list on every return path, including the early ones inside the loop.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    std::string error = "no address for " + server.host;
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
        // Non-blocking, so connect returns EINPROGRESS at once and the wait below can honour the
        // deadline.
        auto socket = std::make_unique<Socket>(::socket(
            address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol));
        if (socket->fd() < 0) {
            error = std::strerror(errno);
            continue;
        }
        if (connect(socket->fd(), address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS) {
            error = std::strerror(errno);
            continue;
        }
        // A timeout ends the whole attempt; addresses later in the list are not tried.
        if (!WaitFor(socket->fd(), POLLOUT, deadline))
            return {nullptr, "timed out connecting to " + server.host};
        int status = 0;
        socklen_t length = sizeof status;
        // Once the socket is writable, SO_ERROR holds the outcome of the pending connect: 0 on
        // success, else an errno value.
        getsockopt(socket->fd(), SOL_SOCKET, SO_ERROR, &status, &length);
        if (status == 0) return {std::move(socket), {}};
        error = std::strerror(status);
    }
    return {nullptr, error};
}

struct Arrival {
    DaytimeResult result;
    std::chrono::system_clock::time_point at;
};

// Reads until a line is complete, the server closes or the deadline passes.
std::variant<Arrival, std::string> ReadReply(int fd, Clock::time_point deadline) {
    DaytimeAccumulator reply;
    char buffer[DaytimeAccumulator::kLimit + 1];
    for (;;) {
        if (!WaitFor(fd, POLLIN, deadline)) return std::string("timed out waiting for the reply");
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        // Stamped right after each recv, so the arrival time kept is that of the chunk that
        // finished the reply.
        const auto at = std::chrono::system_clock::now();
        if (got < 0) {
            // EAGAIN is retried because readiness reported by poll need not mean data is still
            // there.
            if (errno == EINTR || errno == EAGAIN) continue;
            return std::string(std::strerror(errno));
        }
        // Stops when the server closes (got == 0) or Append returns true; either way the result is
        // whatever the accumulator holds.
        if (got == 0 || reply.Append(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            return Arrival{reply.Result(), at};
        }
    }
}

std::unique_ptr<platform::SystemClock> MakeSystemClock() {
    // The Linux clock is given a timedated clock to work with; SetClock builds a new pair on each
    // call.
    return std::make_unique<platform::LinuxSystemClock>(std::make_unique<platform::TimedatedClock>());
}

std::optional<std::string> SetClock(std::chrono::sys_seconds utc) {
    const platform::ClockSetResult result = MakeSystemClock()->SetUtc(utc);
    // The detail, when present, is appended after a colon to the refusal and failure messages.
    const std::string detail = result.detail.empty() ? std::string() : ": " + result.detail;
    switch (result.outcome) {
        case platform::ClockSetOutcome::Set:
            return std::nullopt;
        case platform::ClockSetOutcome::AutomaticSync:
            return "automatic time synchronisation is on; the clock was left alone";
        case platform::ClockSetOutcome::PermissionRefused:
            return "permission to set the clock was refused" + detail;
        case platform::ClockSetOutcome::Cancelled:
        // Cancelled and Failed share the generic message below.
        case platform::ClockSetOutcome::Failed:
            break;
    }
    return "the clock could not be set" + detail;
}

}  // namespace

int RunDaytime(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == "--help") {
        std::cout << kUsage;
        return 0;
    }
    const auto read = ReadOptions(args);
    if (const auto* problem = std::get_if<std::string>(&read)) return Fail(*problem);
    const Options& options = std::get<Options>(read);
    const std::optional<ServerAddress> server = ParseServerAddress(options.server);
    if (!server) return Fail("not a server address: " + options.server);

    // One deadline, computed before connecting, bounds name lookup-free connect and reply reading
    // together.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options.timeoutSeconds));
    const Connection connection = Connect(*server, deadline);
    if (!connection.socket) return Fail(connection.error);
    const auto arrival = ReadReply(connection.socket->fd(), deadline);
    if (const auto* problem = std::get_if<std::string>(&arrival)) return Fail(*problem);
    const Arrival& reply = std::get<Arrival>(arrival);
    // A reply can arrive yet still be refused by the daytime parser; its fault becomes the error
    // line.
    if (const auto* fault = std::get_if<DaytimeFault>(&reply.result))
        return Fail(DaytimeFaultMessage(*fault));
    const DaytimeReading& reading = std::get<DaytimeReading>(reply.result);

    // The clock is set before printing, so a failed set prints only the error and nothing of the
    // time.
    if (options.set) {
        if (const std::optional<std::string> problem = SetClock(reading.utc)) return Fail(*problem);
    }
    // The offset is taken against the local clock at arrival, read before any setting, so with
    // --set it shows how far the clock was off.
    std::cout << FormatUtc(reading.utc) << ' ' << ServerOffsetSeconds(reading.utc, reply.at) << '\n';
    return 0;
}

}  // namespace vantrell::cli
