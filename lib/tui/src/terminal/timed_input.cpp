#include "timed_input.h"

void TimedInput::feed(const void* bytes, std::size_t count) {
    decoder_.feed(bytes, count);
    lastRead_ = count;
    waiting_ = false;
}

bool TimedInput::next(TEvent& event, Clock::time_point now) {
    const bool expired = waiting_ && now >= until_;
    if (decoder_.next(event, expired))
        return true;
    if (!decoder_.waiting()) {
        waiting_ = false;
    } else if (!waiting_) {
        // The bytes the program waits for the rest of: a read of their own,
        // or the end of something longer.
        const bool ownRead = !decoder_.pasting() && decoder_.pending() == lastRead_;
        waiting_ = true;
        until_ = now + (ownRead ? keyWait : cutWait);
    }
    return false;
}
