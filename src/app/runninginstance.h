// One calculator per user: a second start from the launcher asks the running
// one to come forward and ends, as desktop programs do. They meet on a Unix
// socket in the user's runtime folder ($XDG_RUNTIME_DIR/vantrell), which only
// the user can reach.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace vantrell {

// The socket's path, from XDG_RUNTIME_DIR; nothing without an absolute one
// (every start then opens a window of its own).
std::optional<std::string> RunningInstanceSocketPath();

class RunningInstance : public QObject {
public:
    // Made by ClaimOrAsk only.
    RunningInstance(int listening, std::string path);
    ~RunningInstance() override;
    RunningInstance(const RunningInstance&) = delete;
    RunningInstance& operator=(const RunningInstance&) = delete;

    struct Claim {
        // Another calculator came forward: this start has nothing to do.
        bool answered = false;
        // Otherwise this one listens for later starts (none when the socket
        // cannot be made: every start then opens a window).
        std::unique_ptr<RunningInstance> listener;
    };
    // Asks the calculator that listens at `path` to come forward; when none
    // answers, takes the place itself. Needs no QCoreApplication, so a second
    // start ends before it reaches the display.
    static Claim ClaimOrAsk(const std::string& path);
    // From now on, calls `comeForward` (on the window thread, from the event
    // loop) for each later start; starts made meanwhile wait in the queue.
    void Serve(std::function<void()> comeForward);

private:
    void answer();

    int listening_;
    std::string path_;
    std::function<void()> comeForward_;
    QSocketNotifier* notifier_ = nullptr;
    // The socket file this calculator made, told apart from a later one's.
    unsigned long socketFile_ = 0;
};

}  // namespace vantrell
