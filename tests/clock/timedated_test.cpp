// The timedated client: with no bus to talk to, alone and behind the Linux
// clock of a process without CAP_SYS_TIME, a clean failure; on a private bus
// daemon against a stand-in timedated that only records what it is asked, the
// properties it reads, the SetTime call it makes and how it reads each answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/systemclock_linux.h"
#include "platform/systemclock_timedated.h"

namespace vantrell::platform {

// Failures name the outcome rather than dump its bytes.
void PrintTo(ClockSetOutcome outcome, std::ostream* out) {
    // The enum's value indexes this array, so the names must follow the declaration order of
    // ClockSetOutcome.
    constexpr const char* kNames[] = {"Set", "AutomaticSync", "PermissionRefused", "Failed", "Cancelled"};
    *out << kNames[static_cast<int>(outcome)];
}

namespace {

using namespace std::chrono;

// Whole seconds. SetTime takes microseconds, so the tests compare against
// duration_cast<microseconds> of this.
const sys_seconds kWhen = sys_days{year{2001} / 4 / 5} + hours{12} + minutes{34} + seconds{56};
// A socket path that does not exist, so connecting fails at once and no bus needs to run.
constexpr const char* kNoBus = "unix:path=/nonexistent/vantrell-test-bus";
// Used both as the bus name the object claims and as the interface name of the object at kPath.
constexpr const char* kName = "org.freedesktop.timedate1";
constexpr const char* kPath = "/org/freedesktop/timedate1";

// Same drop as in the Linux clock test, looping over pointers to the three sets. Clearing the
// permitted set makes it last for the rest of the process.
bool DropSystemTimeCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (auto* set :
         {&data[CAP_TO_INDEX(CAP_SYS_TIME)].effective, &data[CAP_TO_INDEX(CAP_SYS_TIME)].permitted,
          &data[CAP_TO_INDEX(CAP_SYS_TIME)].inheritable}) {
        *set &= ~CAP_TO_MASK(CAP_SYS_TIME);
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// With no bus, the test expects AutomaticSyncOn to answer false rather than fail, and SetUtc to
// return Failed with text saying the service cannot be reached.
TEST(TimedatedClock, WithoutABusFailsAndSaysWhy) {
    TimedatedClock clock(kNoBus);
    EXPECT_FALSE(clock.AutomaticSyncOn());
    const ClockSetResult result = clock.SetUtc(kWhen);
    EXPECT_EQ(result.outcome, ClockSetOutcome::Failed);
    EXPECT_NE(result.detail.find("cannot be reached"), std::string::npos) << result.detail;
}

// Without the capability, LinuxSystemClock must hand the request to its TimedatedClock helper and
// report that helper's Failed answer as its own.
TEST(TimedatedClock, IsWhereAProcessWithoutTheCapabilityGoes) {
    ASSERT_TRUE(DropSystemTimeCapability());
    ASSERT_FALSE(HasSystemTimeCapability());
    LinuxSystemClock clock(std::make_unique<TimedatedClock>(kNoBus));
    const ClockSetResult result = clock.SetUtc(kWhen);
    EXPECT_EQ(result.outcome, ClockSetOutcome::Failed);
    EXPECT_NE(result.detail.find("cannot be reached"), std::string::npos) << result.detail;
    // The real clock still reads a recent time, so nothing moved it back.
    EXPECT_GT(system_clock::now(), sys_days{year{2020} / 1 / 1});
}

// What the stand-in answers. A property left empty cannot be read; an error
// name makes SetTime fail with it.
struct Behaviour {
    // Defaults say NTP is possible but off, so a client goes on to call SetTime, which then
    // succeeds.
    std::optional<bool> canNtp = true;
    std::optional<bool> ntp = false;
    // An empty errorName makes SetTime reply with success. An empty errorMessage sends the error
    // with no message.
    std::string errorName{};
    std::string errorMessage{};
    // SetTime never answers, as while polkit waits for a password nobody types.
    bool silent = false;
};

// One SetTime request as received. Each default is the opposite of what the tests expect
// TimedatedClock to send, so a field left unfilled would show up.
struct SetTimeCall {
    // Microseconds since the epoch, signed 64-bit to match the D-Bus type "x".
    std::int64_t usecUtc = 0;
    bool relative = true;
    bool interactive = false;
    bool allowInteractiveAuthorization = false;
};

// timedated's name, properties and SetTime on a bus of the test's own, served
// by a thread with a connection of its own. It never touches the clock.
class StandInTimedated {
public:
    // Blocks until the serving thread has either claimed the name and registered the object, or
    // failed. This lets a test check startError() before any client connects.
    StandInTimedated(const std::string& address, Behaviour behaviour) : behaviour_(std::move(behaviour)) {
        std::promise<std::string> started;
        std::future<std::string> ready = started.get_future();
        // started is moved into the lambda, which must be mutable to pass it to Serve by non-const
        // reference.
        thread_ =
            std::thread([this, address, started = std::move(started)]() mutable { Serve(address, started); });
        startError_ = ready.get();
    }

    // Writing to the eventfd wakes the poll in Serve, which then returns. Joining before close
    // keeps the descriptor open while the thread may still poll it, and the write's result is
    // deliberately discarded.
    ~StandInTimedated() {
        const std::uint64_t one = 1;
        (void)!write(stop_, &one, sizeof one);
        thread_.join();
        close(stop_);
    }

    // Empty once the name is ours and the object answers.
    const std::string& startError() const { return startError_; }

    // Replaces the behaviour and clears the call log under one lock, so each case's Calls() counts
    // only its own requests.
    void Set(Behaviour behaviour) {
        const std::lock_guard lock(mutex_);
        behaviour_ = std::move(behaviour);
        calls_.clear();
    }

    // Returns a copy, so the caller can inspect it while the server thread keeps appending.
    std::vector<SetTimeCall> Calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    // userdata is the this pointer that Serve passed to sd_bus_add_object_vtable.
    static StandInTimedated& Self(void* userdata) { return *static_cast<StandInTimedated*>(userdata); }

    // An empty optional becomes an UnknownProperty error; the negative result of sd_bus_error_set
    // marks the getter as failed, so the client's read fails. A value is appended as a D-Bus
    // boolean.
    static int Property(sd_bus_message* reply, sd_bus_error* error, std::optional<bool> value) {
        if (!value) return sd_bus_error_set(error, "org.freedesktop.DBus.Error.UnknownProperty", "not here");
        return sd_bus_message_append(reply, "b", *value ? 1 : 0);
    }

    // Property getters run on the server thread and read behaviour_ under the lock, because Set
    // may change it from the test thread.
    static int CanNtp(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                      sd_bus_error* error) {
        StandInTimedated& self = Self(userdata);
        const std::lock_guard lock(self.mutex_);
        return Property(reply, error, self.behaviour_.canNtp);
    }

    static int Ntp(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error* error) {
        StandInTimedated& self = Self(userdata);
        const std::lock_guard lock(self.mutex_);
        return Property(reply, error, self.behaviour_.ntp);
    }

    // Records every request before deciding how to answer, so calls that end in an error or get no
    // reply are still counted.
    static int SetTime(sd_bus_message* message, void* userdata, sd_bus_error*) {
        StandInTimedated& self = Self(userdata);
        std::int64_t usec = 0;
        int relative = 0;
        int interactive = 0;
        // A message that does not match "xbb" is answered with the read error.
        if (const int r = sd_bus_message_read(message, "xbb", &usec, &relative, &interactive); r < 0)
            return r;
        Behaviour behaviour;
        {
            const std::lock_guard lock(self.mutex_);
            // Interactive authorization is a header flag separate from the interactive argument,
            // so both are recorded.
            self.calls_.push_back({usec, relative != 0, interactive != 0,
                                   sd_bus_message_get_allow_interactive_authorization(message) > 0});
            // The behaviour is copied so the reply is built without holding the lock.
            behaviour = self.behaviour_;
        }
        if (behaviour.silent) {
            // Kept unanswered until the stand-in goes.
            const std::lock_guard lock(self.mutex_);
            // The extra reference keeps the message alive past this handler. Returning 1 without
            // replying leaves the caller waiting, which the cancellation test relies on.
            self.unanswered_.emplace_back(sd_bus_message_ref(message), &sd_bus_message_unref);
            return 1;
        }
        // A null type string sends an empty reply, matching the method's empty output signature.
        if (behaviour.errorName.empty()) return sd_bus_reply_method_return(message, nullptr);
        // The error only points at the strings. They live in the local copy, behaviour, until
        // sd_bus_reply_method_error has built the reply.
        const sd_bus_error error = SD_BUS_ERROR_MAKE_CONST(
            behaviour.errorName.c_str(),
            behaviour.errorMessage.empty() ? nullptr : behaviour.errorMessage.c_str());
        return sd_bus_reply_method_error(message, &error);
    }

    // Runs on the server thread. It connects to the test's bus, registers the object, claims the
    // name and reports to the constructor through started, then serves until stop_ is signalled or
    // a bus call fails.
    void Serve(const std::string& address, std::promise<std::string>& started) {
        // Static, because the table is referenced by the registration for as long as the
        // connection lives.
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_PROPERTY("CanNTP", "b", CanNtp, 0, 0),
            SD_BUS_PROPERTY("NTP", "b", Ntp, 0, 0),
            SD_BUS_METHOD("SetTime", "xbb", "", SetTime, SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_VTABLE_END,
        };
        sd_bus* raw = nullptr;
        int r = sd_bus_new(&raw);
        // Owns the connection from the moment sd_bus_new returns, so every early return flushes
        // and closes it.
        const std::unique_ptr<sd_bus, decltype(&sd_bus_flush_close_unref)> bus(raw,
                                                                               &sd_bus_flush_close_unref);
        // Each step runs only if all before it succeeded, so r carries the first failure.
        if (r >= 0) r = sd_bus_set_address(raw, address.c_str());
        // Makes the connection a bus client that says Hello to the daemon, which requesting a name
        // needs.
        if (r >= 0) r = sd_bus_set_bus_client(raw, 1);
        if (r >= 0) r = sd_bus_start(raw);
        if (r >= 0) r = sd_bus_add_object_vtable(raw, nullptr, kPath, kName, vtable, this);
        // Flags 0: no queueing or replacing, so the request fails if the name is already owned.
        if (r >= 0) r = sd_bus_request_name(raw, kName, 0);
        if (r < 0) {
            // sd-bus returns negative errno values, hence the -r.
            started.set_value(std::string("the stand-in could not serve: ") + std::strerror(-r));
            return;
        }
        started.set_value({});
        for (;;) {
            // A positive result means work was done and more may be pending, so the loop goes
            // round again without waiting.
            r = sd_bus_process(raw, nullptr);
            if (r < 0) return;
            if (r > 0) continue;
            // The deadline is absolute on CLOCK_MONOTONIC in microseconds, or UINT64_MAX for none.
            // It is turned into poll's relative milliseconds, rounding up so poll never wakes
            // early and spins. For example, 1500 µs left gives (1500+999)/1000 = 2 ms, and a
            // passed deadline gives 0.
            std::uint64_t until = UINT64_MAX;
            sd_bus_get_timeout(raw, &until);
            int waitMs = -1;
            if (until != UINT64_MAX) {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const std::uint64_t nowUs =
                    std::uint64_t(now.tv_sec) * 1'000'000 + std::uint64_t(now.tv_nsec) / 1000;
                waitMs = until > nowUs ? int((until - nowUs + 999) / 1000) : 0;
            }
            // Waits for the socket events sd-bus asks for and for the stop eventfd. If poll is
            // interrupted (EINTR), the loop simply runs again.
            pollfd fds[] = {{sd_bus_get_fd(raw), short(sd_bus_get_events(raw)), 0}, {stop_, POLLIN, 0}};
            if (poll(fds, 2, waitMs) < 0 && errno != EINTR) return;
            // Any write from the destructor ends serving; the counter is never read because the
            // thread exits.
            if (fds[1].revents & POLLIN) return;
        }
    }

    // Guards behaviour_, calls_ and unanswered_, which the test thread and the server thread
    // share. It is mutable so the const Calls() can lock it.
    mutable std::mutex mutex_;
    Behaviour behaviour_;
    std::vector<SetTimeCall> calls_;
    // Unanswered SetTime messages, each released with sd_bus_message_unref when the object is
    // destroyed.
    std::vector<std::unique_ptr<sd_bus_message, decltype(&sd_bus_message_unref)>> unanswered_;
    // Member initialisers run before the constructor body, so the eventfd exists before the thread
    // first polls it.
    const int stop_ = eventfd(0, EFD_CLOEXEC);
    std::string startError_;
    std::thread thread_;
};

// A dbus-daemon of the test's own, listening in a fresh folder, with no
// service files, so nothing is ever started on a name's behalf.
class TimedatedOnABus : public testing::Test {
protected:
    // Writes a dbus-daemon config into a new temporary folder, starts the daemon as a child and
    // reads the bus address from a pipe.
    void SetUp() override {
        // mkdtemp rewrites the X's in place, so the name must be a writable array.
        char folder[] = "/tmp/vantrell-bus-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr) << std::strerror(errno);
        folder_ = folder;
        const std::string config = folder_ + "/bus.conf";
        // The policy lets any connection own any name and send anywhere, so the test can claim
        // timedated's name without privileges.
        std::ofstream(config) << "<busconfig>\n"
                                 "  <type>custom</type>\n"
                                 "  <listen>unix:path="
                              << folder_
                              << "/bus</listen>\n"
                                 "  <auth>EXTERNAL</auth>\n"
                                 "  <policy context=\"default\">\n"
                                 "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                 "    <allow eavesdrop=\"true\"/>\n"
                                 "    <allow own=\"*\"/>\n"
                                 "  </policy>\n"
                                 "</busconfig>\n";
        const std::string configArgument = "--config-file=" + config;
        int out[2];
        // O_CLOEXEC keeps both pipe ends out of the daemon. Only the dup2 copy on stdout, which
        // does not inherit the flag, survives exec.
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0) << std::strerror(errno);
        daemon_ = fork();
        ASSERT_GE(daemon_, 0) << std::strerror(errno);
        // Child branch. If exec fails, _exit(127) leaves without running the test framework's
        // cleanup in the copied process.
        if (daemon_ == 0) {
            // Gone with the test, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            // --nofork keeps the daemon as this child, so daemon_ is its pid. --print-address
            // writes the address and a newline to stdout, which is now the pipe.
            execlp("dbus-daemon", "dbus-daemon", configArgument.c_str(), "--nofork", "--nopidfile",
                   "--print-address", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Closing the parent's write end lets read return end-of-file if the daemon exits without
        // printing, instead of blocking forever.
        close(out[1]);
        // The address comes once the daemon listens.
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        close(out[0]);
        ASSERT_FALSE(address_.empty()) << "dbus-daemon did not start (scripts/setup.sh installs it)";
    }

    // Stops and reaps the daemon before removing the folder with its socket. Each step is skipped
    // if SetUp never got that far.
    void TearDown() override {
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
        }
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    std::string folder_;
    std::string address_;
    // Stays -1 until fork succeeds, which TearDown checks.
    pid_t daemon_ = -1;
};

// As the cases show, CanNTP false overrides NTP, a missing CanNTP defers to NTP, and a missing NTP
// counts as off. When sync is on, SetUtc must answer AutomaticSync and never call SetTime.
TEST_F(TimedatedOnABus, ReadsWhetherNtpKeepsTheClockAndThenLeavesItAlone) {
    struct Case {
        const char* what;
        std::optional<bool> canNtp;
        std::optional<bool> ntp;
        bool syncOn;
    };
    const Case cases[] = {
        {"NTP on", true, true, true},
        {"NTP off", true, false, false},
        {"NTP on but not possible", false, true, false},
        {"no CanNTP, NTP on", std::nullopt, true, true},
        {"no CanNTP, NTP off", std::nullopt, false, false},
        {"neither property", std::nullopt, std::nullopt, false},
    };
    // One object serves every case, and Set resets its behaviour and call log between them.
    StandInTimedated timedated(address_, {});
    ASSERT_EQ(timedated.startError(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timedated.Set({.canNtp = c.canNtp, .ntp = c.ntp});
        // A new client for each case, so nothing read earlier carries over.
        TimedatedClock clock(address_);
        EXPECT_EQ(clock.AutomaticSyncOn(), c.syncOn);
        const ClockSetResult result = clock.SetUtc(kWhen);
        EXPECT_EQ(result.outcome, c.syncOn ? ClockSetOutcome::AutomaticSync : ClockSetOutcome::Set);
        EXPECT_EQ(result.detail, "");
        EXPECT_EQ(timedated.Calls().size(), c.syncOn ? 0u : 1u);
    }
}

// Checks each argument: absolute microseconds, relative false, interactive true, and the header
// flag that allows interactive authorization.
TEST_F(TimedatedOnABus, SetTimeGetsTheAbsoluteMicrosecondsAndMayAskTheUser) {
    StandInTimedated timedated(address_, {});
    ASSERT_EQ(timedated.startError(), "");
    // The second lies past 2038, where 32-bit seconds run out.
    for (const sys_seconds when :
         {kWhen, sys_seconds{sys_days{year{2040} / 2 / 29} + hours{23} + seconds{1}}}) {
        SCOPED_TRACE(when.time_since_epoch().count());
        timedated.Set({});
        const ClockSetResult result = TimedatedClock(address_).SetUtc(when);
        EXPECT_EQ(result.outcome, ClockSetOutcome::Set);
        EXPECT_EQ(result.detail, "");
        const std::vector<SetTimeCall> calls = timedated.Calls();
        ASSERT_EQ(calls.size(), 1u);
        // N seconds must arrive as N × 1'000'000 microseconds. For the second instant that needs
        // more than 32 bits.
        EXPECT_EQ(calls[0].usecUtc, duration_cast<microseconds>(when.time_since_epoch()).count());
        EXPECT_FALSE(calls[0].relative);
        EXPECT_TRUE(calls[0].interactive);
        EXPECT_TRUE(calls[0].allowInteractiveAuthorization);
    }
}

// As the cases show, access denied, interactive authorization required and PolicyKit refusals
// become PermissionRefused. The timedate1 sync error becomes AutomaticSync, and anything else
// Failed. The detail is the message, or the error name when the message is empty; the lookalike
// shows matching is on whole names, not prefixes.
TEST_F(TimedatedOnABus, TellsRefusalsFromFailuresAndPassesTheirWordsOn) {
    struct Case {
        const char* name;
        const char* message;
        ClockSetOutcome outcome;
        const char* detail;
    };
    const Case cases[] = {
        {"org.freedesktop.DBus.Error.AccessDenied", "Permission denied", ClockSetOutcome::PermissionRefused,
         "Permission denied"},
        {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
         "Interactive authentication required.", ClockSetOutcome::PermissionRefused,
         "Interactive authentication required."},
        {"org.freedesktop.PolicyKit1.Error.NotAuthorized", "not authorised",
         ClockSetOutcome::PermissionRefused, "not authorised"},
        {"org.freedesktop.PolicyKit1.Error.Cancelled", "", ClockSetOutcome::PermissionRefused,
         "org.freedesktop.PolicyKit1.Error.Cancelled"},
        // NTP came on between the property read and the call.
        {"org.freedesktop.timedate1.AutomaticTimeSyncEnabled", "Automatic time synchronization is enabled",
         ClockSetOutcome::AutomaticSync, "Automatic time synchronization is enabled"},
        {"org.freedesktop.DBus.Error.Failed", "disk on fire", ClockSetOutcome::Failed, "disk on fire"},
        {"org.freedesktop.PolicyKit1.ErrorLookalike", "", ClockSetOutcome::Failed,
         "org.freedesktop.PolicyKit1.ErrorLookalike"},
    };
    StandInTimedated timedated(address_, {});
    ASSERT_EQ(timedated.startError(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timedated.Set({.errorName = c.name, .errorMessage = c.message});
        const ClockSetResult result = TimedatedClock(address_).SetUtc(kWhen);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.detail, c.detail);
        // Exactly one call per case, so a refusal is never retried.
        EXPECT_EQ(timedated.Calls().size(), 1u);
    }
}

// The time is sent to the microsecond, not cut to the second.
TEST_F(TimedatedOnABus, SetTimeKeepsTheFractionOfTheSecond) {
    StandInTimedated timedated(address_, {});
    ASSERT_EQ(timedated.startError(), "");
    // 450'123 µs past a whole second, so usecUtc must end in 450123 rather than 000000.
    const system_clock::time_point when = kWhen + microseconds{450'123};
    EXPECT_EQ(TimedatedClock(address_).SetUtc(when).outcome, ClockSetOutcome::Set);
    const std::vector<SetTimeCall> calls = timedated.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].usecUtc, duration_cast<microseconds>(when.time_since_epoch()).count());
}

// A SetTime that never answers (polkit asking a user who is not there) is
// given up as soon as the caller asks, not after the two minutes' limit.
TEST_F(TimedatedOnABus, AWaitThatNeverAnswersEndsWhenTheCallerGivesUp) {
    StandInTimedated timedated(address_, {.silent = true});
    ASSERT_EQ(timedated.startError(), "");
    std::stop_source stop;
    std::promise<ClockSetResult> answer;
    std::future<ClockSetResult> answered = answer.get_future();
    // SetUtc blocks, so it runs on its own thread and the promise carries its result back.
    std::thread caller([&] { answer.set_value(TimedatedClock(address_).SetUtc(kWhen, stop.get_token())); });
    // The call has reached timedated and waits there.
    while (timedated.Calls().empty()) std::this_thread::sleep_for(milliseconds{5});
    stop.request_stop();
    const ClockSetResult result = answered.get();
    caller.join();
    EXPECT_EQ(result.outcome, ClockSetOutcome::Cancelled);
    // Still one call, so cancelling does not resend.
    EXPECT_EQ(timedated.Calls().size(), 1u);
}

// The bus exists but nobody owns the name. The detail must name the service it tried.
TEST_F(TimedatedOnABus, WithNoTimedatedOnTheBusFailsAtOnce) {
    TimedatedClock clock(address_);
    EXPECT_FALSE(clock.AutomaticSyncOn());
    const ClockSetResult result = clock.SetUtc(kWhen);
    EXPECT_EQ(result.outcome, ClockSetOutcome::Failed);
    EXPECT_NE(result.detail.find(kName), std::string::npos) << result.detail;
}

// The whole path: LinuxSystemClock without CAP_SYS_TIME forwards to TimedatedClock, which reaches
// the object on the test's bus, and the call log shows what was sent.
TEST_F(TimedatedOnABus, IsHowAProcessWithoutTheCapabilitySetsTheClock) {
    ASSERT_TRUE(DropSystemTimeCapability());
    ASSERT_FALSE(HasSystemTimeCapability());
    StandInTimedated timedated(address_, {});
    ASSERT_EQ(timedated.startError(), "");
    LinuxSystemClock clock(std::make_unique<TimedatedClock>(address_));
    EXPECT_EQ(clock.SetUtc(kWhen).outcome, ClockSetOutcome::Set);
    const std::vector<SetTimeCall> calls = timedated.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].usecUtc, duration_cast<microseconds>(kWhen.time_since_epoch()).count());
}

}  // namespace
}  // namespace vantrell::platform
