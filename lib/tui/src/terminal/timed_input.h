#pragma once
// The input decoder with the time it gives incomplete bytes to be completed.
//
// A terminal writes each key's bytes at once, so a lone ESC (or ESC O,
// ESC [) that arrived as a read of its own is the key itself when nothing
// follows within the short key wait: Esc answers fast. Bytes that are the
// cut-off end of a longer read, or that span reads, are a sequence split by
// a buffer (a tty read takes at most 4095 bytes) or by a slow link: they
// wait longer for the rest, as does a paste for its end mark.
//
// Each wait counts from the moment the program is ready for more bytes,
// not from the read that brought the first part: a program busy with the
// events of a burst for longer than the wait would otherwise find the rest
// of a sequence already waiting in the kernel and read its first part alone.
#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

#include "input_decoder.h"

class TimedInput {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration keyWait = std::chrono::milliseconds(25);
    static constexpr Clock::duration cutWait = std::chrono::milliseconds(100);

    void declareKeys(std::vector<DeclaredKey> keys) { decoder_.declareKeys(std::move(keys)); }
    void readEightBit(const std::array<char32_t, 128>& table) { decoder_.readEightBit(table); }

    // The bytes of one read.
    void feed(const void* bytes, std::size_t count);

    // The next event, if one is complete at `now` or the wait is over.
    bool next(TEvent& event, Clock::time_point now);

    // When the bytes left are read as they are if nothing comes before;
    // Clock::time_point::max() when nothing waits. Meaningful after next()
    // has answered false.
    Clock::time_point deadline() const { return waiting_ ? until_ : Clock::time_point::max(); }

private:
    InputDecoder decoder_;
    std::size_t lastRead_ = 0;  // bytes the last read brought
    bool waiting_ = false;      // the decoder asked for more since the last read
    Clock::time_point until_{};
};
