// Times one program from launch to its main window being mapped, and reports its peak memory.
//
//   startup_probe [--timeout-ms N] [--settle-ms N] -- PROGRAM [ARGS...]
//       prints "map_ms=<ms> rss_kb=<kB>" on success; exit 1 and a reason on stderr otherwise.
//   startup_probe --map-window
//       maps one raw X window and waits for SIGTERM: the floor that launch, /usr/bin/time and
//       this probe's own detection add to every figure.
//
// The probe listens for MapNotify on the root window, so it learns of the map from the X
// server itself instead of polling. PROGRAM runs under /usr/bin/time -f %M; once its main window
// is mapped it runs on for the settle time and is then sent SIGTERM, so every program measured
// is stopped at the same point and time still reports its peak RSS.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kTimeProgram = "/usr/bin/time";

// The process group of the run, ended with the probe if the probe is stopped from outside.
volatile sig_atomic_t run_group = 0;

// Dies of the same signal afterwards, so that the shell that started the probe stops as well.
void EndRunAndExit(int signal_number) {
    if (run_group > 0) kill(-run_group, SIGKILL);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

struct Options {
    int timeout_ms = 10000;
    int settle_ms = 1000;
    std::vector<char*> command;
};

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(1);
}

std::optional<int> ParseMs(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

Options ParseOptions(int argc, char* argv[]) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if ((arg == "--timeout-ms" || arg == "--settle-ms") && i + 1 < argc) {
            std::optional<int> value = ParseMs(argv[++i]);
            if (!value) Fail("bad value for " + std::string(arg) + ": " + argv[i]);
            (arg == "--timeout-ms" ? options.timeout_ms : options.settle_ms) = *value;
            continue;
        }
        Fail("unknown option " + std::string(arg));
    }
    for (; i < argc; ++i) options.command.push_back(argv[i]);
    if (options.command.empty()) Fail("no program given (usage: startup_probe [options] -- PROGRAM [ARGS])");
    return options;
}

using Reply = std::unique_ptr<void, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    auto* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) Fail("cannot intern atom " + std::string(name));
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The first 32-bit value of a window property, if the window has it.
std::optional<uint32_t> PropertyValue(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property) {
    auto cookie = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    Reply reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    auto* property_reply = static_cast<xcb_get_property_reply_t*>(reply.get());
    if (property_reply == nullptr || property_reply->format != 32 ||
        xcb_get_property_value_length(property_reply) < 4) {
        return std::nullopt;
    }
    return *static_cast<uint32_t*>(xcb_get_property_value(property_reply));
}

std::optional<pid_t> ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in brackets may hold blanks; the parent id is the second field after it.
    auto close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    if (!(fields >> state >> parent)) return std::nullopt;
    return parent;
}

struct Atoms {
    xcb_atom_t pid;
    xcb_atom_t window_type;
    xcb_atom_t type_dialog;
};

enum class WindowKind { kMain, kDialog, kForeign };

// A start-up message box must not count as the program's window: only a top-level window that
// is neither transient nor a dialog does.
WindowKind Classify(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t window, pid_t time_pid,
                    pid_t& program_pid) {
    std::optional<uint32_t> owner = PropertyValue(connection, window, atoms.pid);
    if (owner) {
        auto pid = static_cast<pid_t>(*owner);
        if (pid != time_pid && ParentOf(pid) != time_pid) return WindowKind::kForeign;
        program_pid = pid;
    }
    if (PropertyValue(connection, window, XCB_ATOM_WM_TRANSIENT_FOR)) return WindowKind::kDialog;
    if (PropertyValue(connection, window, atoms.window_type) == atoms.type_dialog) return WindowKind::kDialog;
    return WindowKind::kMain;
}

// The program is a child of /usr/bin/time; used only when its window does not name it.
std::optional<pid_t> ChildOf(pid_t pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    if (children >> child) return child;
    return std::nullopt;
}

pid_t Launch(const Options& options, const std::string& rss_file) {
    std::vector<char*> argv = {const_cast<char*>(kTimeProgram),
                               const_cast<char*>("-f"),
                               const_cast<char*>("%M"),
                               const_cast<char*>("-o"),
                               const_cast<char*>(rss_file.c_str()),
                               const_cast<char*>("--")};
    argv.insert(argv.end(), options.command.begin(), options.command.end());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        // Own process group, so a run that never shows its window can be ended whole.
        setpgid(0, 0);
        execv(kTimeProgram, argv.data());
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", kTimeProgram, std::strerror(errno));
        _exit(127);
    }
    setpgid(pid, pid);
    run_group = pid;
    return pid;
}

// Waits up to timeout_ms for the process to end; true when it did.
bool WaitForExit(pid_t pid, int timeout_ms, int& status) {
    double deadline = NowMs() + timeout_ms;
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0) return true;
        if (NowMs() >= deadline) return false;
        usleep(2000);
    }
}

std::optional<long> ReadPeakRss(const std::string& rss_file) {
    // time writes "Command terminated by signal 15" first when the program was stopped.
    std::ifstream in(rss_file);
    std::string line;
    std::optional<long> value;
    while (std::getline(in, line)) {
        long number = 0;
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        if (error == std::errc() && end == line.data() + line.size()) value = number;
    }
    return value;
}

// Ends a run whose window never came: the whole process group, time included.
void Abandon(pid_t time_pid) {
    kill(-time_pid, SIGKILL);
    int status = 0;
    waitpid(time_pid, &status, 0);
}

int Measure(const Options& options) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) Fail("cannot open the X display (is DISPLAY set?)");
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    auto cookie = xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        Fail("cannot watch the root window");
    }
    Atoms atoms{InternAtom(connection, "_NET_WM_PID"), InternAtom(connection, "_NET_WM_WINDOW_TYPE"),
                InternAtom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};

    char rss_template[] = "/tmp/startup_probe.XXXXXX";
    int rss_fd = mkstemp(rss_template);
    if (rss_fd < 0) Fail(std::string("mkstemp: ") + std::strerror(errno));
    close(rss_fd);
    const std::string rss_file = rss_template;

    const double start = NowMs();
    const pid_t time_pid = Launch(options, rss_file);
    const double deadline = start + options.timeout_ms;
    pollfd x_fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    std::optional<double> mapped_at;
    pid_t program_pid = 0;
    int dialogs = 0;
    int status = 0;

    while (!mapped_at) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection)) {
                Abandon(time_pid);
                Fail("lost the X connection");
            }
            if (waitpid(time_pid, &status, WNOHANG) == time_pid) {
                unlink(rss_file.c_str());
                Fail("the program ended before showing a window");
            }
            double left = deadline - NowMs();
            if (left <= 0) {
                Abandon(time_pid);
                unlink(rss_file.c_str());
                Fail("no main window within " + std::to_string(options.timeout_ms) + " ms" +
                     (dialogs > 0 ? " (" + std::to_string(dialogs) + " dialog(s) shown first, blocking it?)"
                                  : std::string()));
            }
            // Short slices so that an early exit of the program is noticed too.
            poll(&x_fd, 1, left < 20 ? static_cast<int>(left) + 1 : 20);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const double now = NowMs();
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!map->override_redirect) {
                switch (Classify(connection, atoms, map->window, time_pid, program_pid)) {
                    case WindowKind::kMain:
                        mapped_at = now;
                        break;
                    case WindowKind::kDialog:
                        ++dialogs;
                        break;
                    case WindowKind::kForeign:
                        break;
                }
            }
        }
        std::free(event);
    }

    // Same lifetime after the map for every program, then the same way out.
    usleep(static_cast<useconds_t>(options.settle_ms) * 1000);
    if (waitpid(time_pid, &status, WNOHANG) == time_pid) {
        unlink(rss_file.c_str());
        Fail("the program ended by itself within the settle time");
    }
    if (program_pid == 0) {
        std::optional<pid_t> child = ChildOf(time_pid);
        if (!child) {
            Abandon(time_pid);
            Fail("cannot find the program's process");
        }
        program_pid = *child;
    }
    kill(program_pid, SIGTERM);
    if (!WaitForExit(time_pid, 3000, status)) {
        std::fprintf(stderr, "startup_probe: the program ignored SIGTERM; killed\n");
        kill(program_pid, SIGKILL);
        if (!WaitForExit(time_pid, 3000, status)) Abandon(time_pid);
    }
    std::optional<long> rss_kb = ReadPeakRss(rss_file);
    unlink(rss_file.c_str());
    xcb_disconnect(connection);
    if (!rss_kb) Fail("/usr/bin/time reported no peak memory");
    if (dialogs > 0)
        std::fprintf(stderr, "startup_probe: %d dialog(s) were mapped before the main window\n", dialogs);
    std::printf("map_ms=%.3f rss_kb=%ld\n", *mapped_at - start, *rss_kb);
    return 0;
}

// The floor: connect, map one window, wait to be stopped.
int MapWindow() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) Fail("cannot open the X display (is DISPLAY set?)");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_window_t window = xcb_generate_id(connection);
    uint32_t background = screen->white_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 80, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    auto pid = static_cast<uint32_t>(getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, InternAtom(connection, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    while (true) pause();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--map-window") return MapWindow();
    signal(SIGTERM, EndRunAndExit);
    signal(SIGINT, EndRunAndExit);
    signal(SIGHUP, EndRunAndExit);
    return Measure(ParseOptions(argc, argv));
}
