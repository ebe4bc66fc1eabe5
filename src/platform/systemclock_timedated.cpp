#include "platform/systemclock_timedated.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>

namespace vantrell::platform {

namespace {

constexpr const char* kService = "org.freedesktop.timedate1";
constexpr const char* kPath = "/org/freedesktop/timedate1";
constexpr const char* kInterface = "org.freedesktop.timedate1";
constexpr std::uint64_t kPropertyTimeoutUs = 5'000'000;
// polkit may ask the user for a password, which takes a while.
constexpr std::uint64_t kSetTimeTimeoutUs = 120'000'000;

struct CloseBus {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct UnrefMessage {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
struct FreeError {
    void operator()(sd_bus_error* error) const { sd_bus_error_free(error); }
};
struct UnrefSlot {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using Bus = std::unique_ptr<sd_bus, CloseBus>;
using Slot = std::unique_ptr<sd_bus_slot, UnrefSlot>;
using Message = std::unique_ptr<sd_bus_message, UnrefMessage>;
using ErrorGuard = std::unique_ptr<sd_bus_error, FreeError>;

// A connection of its own for each call: nothing outlives the call, so a bus
// that restarted in between costs nothing. Returns why there is none as -errno.
int Open(const std::string& address, Bus& bus) {
    sd_bus* raw = nullptr;
    if (address.empty()) {
        const int r = sd_bus_open_system(&raw);
        bus.reset(raw);
        if (r < 0) return r;
    } else {
        int r = sd_bus_new(&raw);
        bus.reset(raw);
        if (r < 0) return r;
        if ((r = sd_bus_set_address(raw, address.c_str())) < 0) return r;
        if ((r = sd_bus_set_bus_client(raw, 1)) < 0) return r;
        if ((r = sd_bus_start(raw)) < 0) return r;
    }
    // The limit of every call that names none, the property reads.
    return sd_bus_set_method_call_timeout(bus.get(), kPropertyTimeoutUs);
}

std::string BusUnreachable(int r) {
    return "the system bus cannot be reached: " + std::string(std::strerror(-r));
}

// A property of timedated, or `fallback` when it cannot be read.
bool BoolProperty(sd_bus* bus, const char* name, bool fallback) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const ErrorGuard freeError(&error);
    int value = 0;
    if (sd_bus_get_property_trivial(bus, kService, kPath, kInterface, name, &error, 'b', &value) < 0) {
        return fallback;
    }
    return value != 0;
}

// An old timedated has no CanNTP; one that cannot say whether NTP runs is taken not to run it.
bool SyncOn(sd_bus* bus) { return BoolProperty(bus, "CanNTP", true) && BoolProperty(bus, "NTP", false); }

ClockSetOutcome OutcomeOf(std::string_view errorName) {
    if (errorName == "org.freedesktop.timedate1.AutomaticTimeSyncEnabled") {
        return ClockSetOutcome::AutomaticSync;
    }
    if (errorName == "org.freedesktop.DBus.Error.AccessDenied" ||
        errorName == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired" ||
        errorName.starts_with("org.freedesktop.PolicyKit1.Error.")) {
        return ClockSetOutcome::PermissionRefused;
    }
    return ClockSetOutcome::Failed;
}

ClockSetResult ResultOf(const sd_bus_error* error) {
    if (error == nullptr || !sd_bus_error_is_set(error)) return {ClockSetOutcome::Set, {}};
    const std::string name = error->name;
    const std::string message = error->message ? error->message : "";
    return {OutcomeOf(name), message.empty() ? name : message};
}

// The answer to a call made with sd_bus_call_async, once it came.
struct PendingCall {
    bool answered = false;
    ClockSetResult result;
};

int OnAnswer(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto& pending = *static_cast<PendingCall*>(userdata);
    pending.answered = true;
    pending.result = ResultOf(sd_bus_message_get_error(reply));
    return 0;
}

// A file descriptor that becomes readable when the caller asks the wait to stop.
class StopSignal {
public:
    explicit StopSignal(const std::stop_token& stop)
        : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), callback_(stop, [fd = fd_] {
              const std::uint64_t one = 1;
              if (fd >= 0) (void)!write(fd, &one, sizeof one);
          }) {}
    ~StopSignal() {
        if (fd_ >= 0) close(fd_);
    }
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;
    int fd() const { return fd_; }

private:
    const int fd_;
    std::stop_callback<std::function<void()>> callback_;
};

// Milliseconds until the bus's next deadline (its pending call's time limit), or -1 for none.
int PollTimeout(sd_bus* bus) {
    std::uint64_t until = UINT64_MAX;
    if (sd_bus_get_timeout(bus, &until) < 0 || until == UINT64_MAX) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowUs = std::uint64_t(now.tv_sec) * 1'000'000 + std::uint64_t(now.tv_nsec) / 1000;
    return until > nowUs ? static_cast<int>(std::min<std::uint64_t>((until - nowUs + 999) / 1000, 1 << 30))
                         : 0;
}

}  // namespace

TimedatedClock::TimedatedClock(std::string busAddress) : busAddress_(std::move(busAddress)) {}

std::chrono::system_clock::time_point TimedatedClock::Now() const { return std::chrono::system_clock::now(); }

bool TimedatedClock::AutomaticSyncOn() {
    Bus bus;
    if (Open(busAddress_, bus) < 0) return false;
    return SyncOn(bus.get());
}

ClockSetResult TimedatedClock::Set(std::chrono::system_clock::time_point utc, std::stop_token stop) {
    Bus bus;
    if (const int r = Open(busAddress_, bus); r < 0) return {ClockSetOutcome::Failed, BusUnreachable(r)};
    // timedated refuses to set the time while NTP runs; say so before asking for a password.
    if (SyncOn(bus.get())) return {ClockSetOutcome::AutomaticSync, {}};

    sd_bus_message* rawCall = nullptr;
    int r = sd_bus_message_new_method_call(bus.get(), &rawCall, kService, kPath, kInterface, "SetTime");
    const Message call(rawCall);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch());
    // Absolute time, and polkit may ask the user.
    if (r >= 0) r = sd_bus_message_append(call.get(), "xbb", static_cast<std::int64_t>(micros.count()), 0, 1);
    if (r >= 0) r = sd_bus_message_set_allow_interactive_authorization(call.get(), 1);
    if (r < 0) return {ClockSetOutcome::Failed, std::strerror(-r)};

    // Asked without blocking, so the wait can end when the caller gives up:
    // closing the connection then drops the call.
    PendingCall pending;
    sd_bus_slot* rawSlot = nullptr;
    r = sd_bus_call_async(bus.get(), &rawSlot, call.get(), OnAnswer, &pending, kSetTimeTimeoutUs);
    const Slot slot(rawSlot);
    if (r < 0) return {ClockSetOutcome::Failed, std::strerror(-r)};
    const StopSignal stopped(stop);
    while (!pending.answered) {
        r = sd_bus_process(bus.get(), nullptr);
        if (r < 0) return {ClockSetOutcome::Failed, std::strerror(-r)};
        if (r > 0) continue;
        if (stop.stop_requested()) return {ClockSetOutcome::Cancelled, {}};
        pollfd fds[] = {{sd_bus_get_fd(bus.get()), static_cast<short>(sd_bus_get_events(bus.get())), 0},
                        {stopped.fd(), POLLIN, 0}};
        if (poll(fds, 2, PollTimeout(bus.get())) < 0 && errno != EINTR) {
            return {ClockSetOutcome::Failed, std::strerror(errno)};
        }
    }
    return pending.result;
}

}  // namespace vantrell::platform
