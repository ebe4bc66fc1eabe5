/*
 * Counts sinks on a throwaway connection. A private main loop and context are made, and once the
 * context is ready a single sink-list request is sent; its callback tallies each entry into a
 * Listing. The unique_ptr deleters free the request, then the context, then the loop on every
 * return, so early exits leak nothing.
 */
#include "platform/pulse_devices.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

#include <memory>

namespace vantrell::platform {

namespace {

struct Listing {
    int count = 0;
    bool done = false;
    bool failed = false;
};

void OnSink(pa_context* /*context*/, const pa_sink_info* /*info*/, int end, void* data) {
    auto& listing = *static_cast<Listing*>(data);
    // An end of zero is one sink. A positive end closes the list, and a negative one reports an
    // error that voids the count.
    if (end == 0) {
        ++listing.count;
        return;
    }
    listing.done = true;
    listing.failed = end < 0;
}

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextEnd {
    void operator()(pa_context* context) const {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct OperationUnref {
    void operator()(pa_operation* operation) const {
        // Cancelling a request that is still running stops its callback from writing into a
        // Listing that is going away.
        if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_operation_cancel(operation);
        pa_operation_unref(operation);
    }
};

}  // namespace

// A private, single-threaded main loop run here until the list is in or time is
// up: a server that never answers costs the timeout, never a hang.
int CountOutputDevices(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    const std::unique_ptr<pa_mainloop, MainloopFree> loop(pa_mainloop_new());
    if (!loop) return 0;
    const std::unique_ptr<pa_context, ContextEnd> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Vantrell"));
    if (!context) return 0;
    // The same flags as the player's own connection, so both find the same server.
    if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) return 0;

    Listing listing;
    std::unique_ptr<pa_operation, OperationUnref> request;
    while (!listing.done) {
        // No request is sent until the context is ready; until then, each turn only lets the
        // connection advance.
        if (!request) {
            const pa_context_state_t state = pa_context_get_state(context.get());
            if (!PA_CONTEXT_IS_GOOD(state)) return 0;
            if (state == PA_CONTEXT_READY) {
                request.reset(pa_context_get_sink_info_list(context.get(), OnSink, &listing));
                if (!request) return 0;
                continue;
            }
        }
        // The time left bounds each poll in microseconds, so a 3000 ms timeout starts at 3,000,000
        // and shrinks every turn.
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) return 0;
        if (pa_mainloop_prepare(loop.get(), static_cast<int>(left.count())) < 0 ||
            pa_mainloop_poll(loop.get()) < 0 || pa_mainloop_dispatch(loop.get()) < 0) {
            return 0;
        }
    }
    return listing.failed ? 0 : listing.count;
}

}  // namespace vantrell::platform
