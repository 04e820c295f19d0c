// The C run time's signal and raise with the Windows numbers. Handlers live
// in a table of atomics, since the dispatcher reads it from signal context and
// the control thread.
#include <atomic>
#include <cerrno>
#include <unistd.h>

#include <win32/crash.h>
#include <win32/hooks.h>

#include "crash_internal.h"

namespace win32::crash {
namespace {

struct SignalPair {
    int crt;
    int host;
};
// SIGABRT is 22 for the C run time and 6 on the host; nothing is ever
// installed on the host's 21 and 22 (SIGTTIN, SIGTTOU).
constexpr SignalPair signalPairs[] = {
    {CRT_SIGINT, SIGINT},   {CRT_SIGILL, SIGILL},   {CRT_SIGFPE, SIGFPE},
    {CRT_SIGSEGV, SIGSEGV}, {CRT_SIGTERM, SIGTERM}, {CRT_SIGABRT, SIGABRT},
};
constexpr int signalCount = sizeof signalPairs / sizeof signalPairs[0];

std::atomic<crt::SignalHandler> handlers[signalCount];
static_assert(std::atomic<crt::SignalHandler>::is_always_lock_free);

int slotOf(int crtSignal) {
    for (int i = 0; i < signalCount; ++i)
        if (signalPairs[i].crt == crtSignal) return i;
    return -1;
}

// Windows' raise with no handler set: the process ends with status 3.
[[noreturn]] void crtDefaultEnd() {
    runProcessEndHooks();
    _exit(3);
}

} // namespace

int hostSignalOf(int crtSignal) {
    const int slot = slotOf(crtSignal);
    return slot < 0 ? 0 : signalPairs[slot].host;
}

int crtSignalOf(int hostSignal) {
    for (const SignalPair& pair : signalPairs)
        if (pair.host == hostSignal) return pair.crt;
    return 0;
}

crt::SignalHandler takeHandler(int crtSignal) {
    const int slot = slotOf(crtSignal);
    if (slot < 0) return CRT_SIG_DFL;
    crt::SignalHandler handler = handlers[slot].load();
    while (handler != CRT_SIG_IGN && !handlers[slot].compare_exchange_weak(handler, CRT_SIG_DFL)) {
    }
    return handler;
}

void deliverWithoutCatcher(int crtSignal, int hostSignal) {
    const crt::SignalHandler handler = takeHandler(crtSignal);
    if (handler == CRT_SIG_IGN) return;
    if (handler == CRT_SIG_DFL) endWithHostDefault(hostSignal);
    try {
        handler(crtSignal);
    } catch (const std::exception& e) {
        endWithUncaught(e.what());
    } catch (...) {
        endWithUncaught("");
    }
}

} // namespace win32::crash

namespace crt {

SignalHandler signal(int crtSignal, SignalHandler handler) {
    const int slot = win32::crash::slotOf(crtSignal);
    if (slot < 0) {
        errno = EINVAL;
        return CRT_SIG_ERR;
    }
    win32::crash::ensureDispatcher();
    return win32::crash::handlers[slot].exchange(handler);
}

int raise(int crtSignal) {
    if (win32::crash::slotOf(crtSignal) < 0) {
        errno = EINVAL;
        return -1;
    }
    // Called right here, on the raising thread, as the Windows C run time
    // does: whatever the handler throws leaves raise() to the caller.
    const SignalHandler handler = win32::crash::takeHandler(crtSignal);
    if (handler == CRT_SIG_IGN) return 0;
    if (handler == CRT_SIG_DFL) win32::crash::crtDefaultEnd();
    handler(crtSignal);
    return 0;
}

} // namespace crt
