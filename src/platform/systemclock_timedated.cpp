#include "platform/systemclock_timedated.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstring>
#include <memory>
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
using Bus = std::unique_ptr<sd_bus, CloseBus>;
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

}  // namespace

TimedatedClock::TimedatedClock(std::string busAddress) : busAddress_(std::move(busAddress)) {}

std::chrono::system_clock::time_point TimedatedClock::Now() const { return std::chrono::system_clock::now(); }

bool TimedatedClock::AutomaticSyncOn() {
    Bus bus;
    if (Open(busAddress_, bus) < 0) return false;
    return SyncOn(bus.get());
}

ClockSetResult TimedatedClock::SetUtc(std::chrono::sys_seconds utc) {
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

    sd_bus_error error = SD_BUS_ERROR_NULL;
    const ErrorGuard freeError(&error);
    sd_bus_message* rawReply = nullptr;
    r = sd_bus_call(bus.get(), call.get(), kSetTimeTimeoutUs, &error, &rawReply);
    const Message reply(rawReply);
    if (r >= 0) return {ClockSetOutcome::Set, {}};
    if (!sd_bus_error_is_set(&error)) return {ClockSetOutcome::Failed, std::strerror(-r)};
    const std::string name = error.name;
    const std::string message = error.message ? error.message : "";
    return {OutcomeOf(name), message.empty() ? name : message};
}

}  // namespace vantrell::platform
