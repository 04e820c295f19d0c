#pragma once
// Turns the bytes a terminal sends into framework events: keys (xterm-style
// CSI and SS3 sequences, ESC-prefixed Alt keys, UTF-8 text), SGR and X10
// mouse reports, and bracketed pastes (cmPasteText). Key sequences that the
// terminal's own description declares are taken first, so that its keys count
// where they differ from xterm's.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "input_keys.h"
#include "terminfo_keys.h"
#include "tui/event.h"

class InputDecoder {
public:
    // The terminal's own key sequences (each beginning with ESC). Where one
    // of them and the xterm-style reading know the same bytes, it wins.
    void declareKeys(std::vector<DeclaredKey> keys) { declared_ = std::move(keys); }
    // Typed and pasted characters come in an 8-bit set, not in UTF-8: each
    // byte from 0x80 on stands for the character `table` gives it (0: none).
    void readEightBit(const std::array<char32_t, 128>& table) {
        eightBit_ = table;
        isEightBit_ = true;
    }

    void feed(const void* bytes, std::size_t count);

    // Takes the next event out of the bytes fed so far. When the bytes left
    // could still be the start of a longer sequence (a lone ESC, half a CSI,
    // part of a UTF-8 character), nothing is taken unless `expired` says that
    // the short wait for the rest is over; then they are read as they are.
    // Bytes that mean nothing are dropped. False when no event is complete.
    bool next(TEvent& event, bool expired);

    // Bytes are left that are waiting for the rest of their sequence, or a
    // paste has not ended yet. Once the short wait is over, the bytes are
    // read as they are and a paste ends where its text stopped coming.
    bool waiting() const { return pos_ < buf_.size() || pasting_; }
    // The bytes fed and not yet taken.
    std::size_t pending() const { return buf_.size() - pos_; }
    // Between a paste's start mark and its end.
    bool pasting() const { return pasting_; }

private:
    enum class Kind { needMore, nothing, key, mouse, paste };
    struct Result {
        Kind kind = Kind::nothing;
        std::size_t length = 0;  // bytes taken
        KeyPress key;
    };

    Result parse(std::size_t at, bool expired, bool altPrefixAllowed, TEvent& mouse);
    Result parseDeclared(std::size_t at, bool expired) const;
    Result parseEscape(std::size_t at, bool expired, bool altPrefixAllowed, TEvent& mouse);
    Result parseCsi(std::size_t at, bool expired, TEvent& mouse);
    Result parseText(std::size_t at, bool expired);
    static Result withAltPrefix(Result inner);
    // The bytes of a bracketed paste, from at up to its end mark ESC [ 201 ~.
    Result parsePaste(std::size_t at, bool expired);
    void appendPasteText(std::size_t from, std::size_t to);
    bool mouseEvent(TEvent& event, int button, bool release, bool motion, int x, int y, int report);

    std::vector<DeclaredKey> declared_;
    std::array<char32_t, 128> eightBit_{};
    bool isEightBit_ = false;
    std::string buf_;
    std::size_t pos_ = 0;
    uchar buttons_ = 0;  // buttons held, as the mouse reports told
    bool pasting_ = false;     // between ESC [ 200 ~ and ESC [ 201 ~
    std::string paste_;        // the text of the paste read so far
    std::string pasted_;       // the text of the last cmPasteText given out
};
