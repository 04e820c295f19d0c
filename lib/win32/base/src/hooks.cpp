// The process-end hooks. They may run from a crash handler, so the list is a
// fixed array of atomics: no allocation, no lock.
#include <win32/hooks.h>

#include <atomic>
#include <cstddef>

namespace win32 {
namespace {

using Hook = void (*)();
constexpr std::size_t capacity = 16;

std::atomic<Hook> hooks[capacity];
std::atomic<bool> done[capacity];

} // namespace

void addProcessEndHook(Hook hook) {
    if (!hook) return;
    for (std::size_t i = 0; i < capacity; ++i)
        if (hooks[i].load() == hook) return;
    for (std::size_t i = 0; i < capacity; ++i) {
        Hook empty = nullptr;
        if (hooks[i].compare_exchange_strong(empty, hook)) {
            done[i].store(false);
            return;
        }
    }
    // More hooks than places: the program registers a handful, so this is a
    // programming error, not a run-time condition.
}

void removeProcessEndHook(Hook hook) {
    for (std::size_t i = 0; i < capacity; ++i) {
        Hook expected = hook;
        hooks[i].compare_exchange_strong(expected, nullptr);
    }
}

void runProcessEndHooks() {
    // Newest first, so that later layers undo their work before earlier ones.
    for (std::size_t i = capacity; i-- > 0;) {
        Hook hook = hooks[i].load();
        if (hook && !done[i].exchange(true)) hook();
    }
}

} // namespace win32
