#include <gtest/gtest.h>

#include <cstring>
#include <iconv.h>
#include <random>
#include <string>
#include <vector>

#include "tui/commands.h"
#include "win32/cp437.h"
#include "character_set.h"
#include "input_decoder.h"
#include "terminfo_keys.h"
#include "timed_input.h"

namespace {

// What a test expects of one event, written the way the framework sees it.
struct Want {
    ushort what;
    ushort code;   // key code; for the mouse the buttons held
    ushort state;  // control-key state
    int x = 0, y = 0;
};

Want key(ushort code, ushort state = 0) { return {evKeyDown, code, state}; }
Want mouse(ushort what, int x, int y, ushort buttons, ushort state = 0) {
    return {what, buttons, state, x, y};
}

std::vector<Want> decode(InputDecoder& d, const std::string& bytes, bool expired) {
    d.feed(bytes.data(), bytes.size());
    std::vector<Want> got;
    TEvent e{};
    while (d.next(e, expired)) {
        if (e.what == evKeyDown)
            got.push_back(key(e.keyDown.keyCode, e.keyDown.controlKeyState));
        else
            got.push_back(mouse(e.what, e.mouse.where.x, e.mouse.where.y, e.mouse.buttons,
                                e.mouse.controlKeyState));
    }
    return got;
}

std::string show(const std::vector<Want>& events) {
    std::string s;
    char part[64];
    for (const Want& w : events) {
        std::snprintf(part, sizeof part, "[%04X %04X %04X %d,%d] ", w.what, w.code, w.state, w.x, w.y);
        s += part;
    }
    return s;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<Want> events;
};

// The bytes tmux sends for each key, and what the framework must receive.
const std::vector<Case> keyCases = {
    {"F1", "\x1bOP", {key(kbF1)}},
    {"F2", "\x1bOQ", {key(kbF2)}},
    {"F3", "\x1bOR", {key(kbF3)}},
    {"F4", "\x1bOS", {key(kbF4)}},
    {"F5", "\x1b[15~", {key(kbF5)}},
    {"F6", "\x1b[17~", {key(kbF6)}},
    {"F10", "\x1b[21~", {key(kbF10)}},
    {"F11", "\x1b[23~", {key(kbF11)}},
    {"Shift-F6", "\x1b[17;2~", {key(kbShiftF6, kbShift)}},
    {"Shift-F12", "\x1b[24;2~", {key(kbShiftF12, kbShift)}},
    {"Ctrl-F5", "\x1b[15;5~", {key(kbCtrlF5, kbCtrlShift)}},
    {"Alt-F1", "\x1b[1;3P", {key(kbAltF1, kbAltShift)}},
    {"Alt-F3", "\x1b[1;3R", {key(kbAltF3, kbAltShift)}},
    {"Alt-F10", "\x1b[21;3~", {key(kbAltF10, kbAltShift)}},
    {"Ctrl-Shift-F3", "\x1b[1;6R", {key(kbCtrlF3, kbCtrlShift | kbShift)}},
    {"Alt-F1 as ESC before F1", "\x1b\x1bOP", {key(kbAltF1, kbAltShift)}},
    {"Alt-x", "\x1bx", {key(kbAltX, kbAltShift)}},
    {"Alt-Shift-x", "\x1bX", {key(kbAltX, kbAltShift)}},
    {"Alt-1", "\x1b" "1", {key(kbAlt1, kbAltShift)}},
    {"Alt-9", "\x1b" "9", {key(kbAlt9, kbAltShift)}},
    {"Alt-0 Alt-minus Alt-equal Alt-space", "\x1b" "0\x1b-\x1b=\x1b ",
     {key(kbAlt0, kbAltShift), key(kbAltMinus, kbAltShift), key(kbAltEqual, kbAltShift),
      key(kbAltSpace, kbAltShift)}},
    {"Shift-Del", "\x1b[3;2~", {key(kbShiftDel, kbShift)}},
    {"Ctrl-Del", "\x1b[3;5~", {key(kbCtrlDel, kbCtrlShift)}},
    {"Ctrl-Ins", "\x1b[2;5~", {key(kbCtrlIns, kbCtrlShift)}},
    {"Shift-Ins", "\x1b[2;2~", {key(kbShiftIns, kbShift)}},
    {"Enter", "\r", {key(kbEnter)}},
    {"Ctrl-Enter", "\n", {key(kbCtrlEnter, kbCtrlShift)}},
    {"keypad Enter", "\x1bOM", {key(kbEnter)}},
    {"Tab", "\t", {key(kbTab)}},
    {"Shift-Tab", "\x1b[Z", {key(kbShiftTab, kbShift)}},
    {"arrows, normal cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D",
     {key(kbUp), key(kbDown), key(kbRight), key(kbLeft)}},
    {"arrows, application cursor keys", "\x1bOA\x1bOB\x1bOC\x1bOD",
     {key(kbUp), key(kbDown), key(kbRight), key(kbLeft)}},
    {"Ctrl-Left Ctrl-Right", "\x1b[1;5D\x1b[1;5C",
     {key(kbCtrlLeft, kbCtrlShift), key(kbCtrlRight, kbCtrlShift)}},
    {"Shift-Up keeps the code", "\x1b[1;2A", {key(kbUp, kbShift)}},
    {"Home End, all forms", "\x1b[1~\x1b[4~\x1b[H\x1b[F\x1bOH\x1bOF\x1b[7~\x1b[8~",
     {key(kbHome), key(kbEnd), key(kbHome), key(kbEnd), key(kbHome), key(kbEnd), key(kbHome),
      key(kbEnd)}},
    {"Ctrl-Home", "\x1b[1;5H", {key(kbCtrlHome, kbCtrlShift)}},
    {"PgUp PgDn", "\x1b[5~\x1b[6~", {key(kbPgUp), key(kbPgDn)}},
    {"Ctrl-PgUp Ctrl-PgDn", "\x1b[5;5~\x1b[6;5~",
     {key(kbCtrlPgUp, kbCtrlShift), key(kbCtrlPgDn, kbCtrlShift)}},
    {"Ins Del", "\x1b[2~\x1b[3~", {key(kbIns), key(kbDel)}},
    {"Backspace, both bytes", "\x7f\x08", {key(kbBack), key(kbBack)}},
    {"Alt-Backspace Alt-Enter", "\x1b\x7f\x1b\r",
     {key(kbAltBack, kbAltShift), key(0x1C00, kbAltShift)}},
    {"Ctrl-letters", "\x01\x1a\x03", {key(kbCtrlA, kbCtrlShift), key(kbCtrlZ, kbCtrlShift),
                                      key(kbCtrlC, kbCtrlShift)}},
    {"Ctrl-Alt-a", "\x1b\x01", {key(kbAltA, kbCtrlShift | kbAltShift)}},
    {"printable", "aZ~ ", {key('a'), key('Z'), key('~'), key(' ')}},
    {"UTF-8 to code page 437", "\xc3\xa9\xc3\xa4\xc3\x9f\xc3\x84\xc3\xb1\xc3\xbf",
     {key(0x82), key(0x84), key(0xE1), key(0x8E), key(0xA4), key(0x98)}},
    {"box drawing typed", "\xe2\x95\x94", {key(0xC9)}},
    {"no glyph, control glyphs and broken UTF-8 are dropped",
     "\xe2\x82\xac" "\xe2\x98\xba" "\xc3" "a" "\xff" "\x80" "b",
     {key('a'), key('b')}},
    {"Ctrl-Space is dropped", std::string("\0c", 2), {key('c')}},
    {"unknown sequences are dropped", "\x1b[I\x1b[?1;2c\x1b[99~\x1bOx\x1b[1 q" "d", {key('d')}},
    {"over-long CSI is Alt-[ and text", "\x1b[" + std::string(40, '1') + "~",
     [] {
         std::vector<Want> w = {key(0x1A00, kbAltShift)};
         for (int i = 0; i < 40; ++i) w.push_back(key('1'));
         w.push_back(key('~'));
         return w;
     }()},
};

const std::vector<Case> mouseCases = {
    {"left press, drag, release (SGR)", "\x1b[<0;10;5M\x1b[<32;12;6M\x1b[<0;12;6m",
     {mouse(evMouseDown, 9, 4, mbLeftButton), mouse(evMouseMove, 11, 5, mbLeftButton),
      mouse(evMouseUp, 11, 5, 0)}},
    {"right press and release", "\x1b[<2;1;1M\x1b[<2;1;1m",
     {mouse(evMouseDown, 0, 0, mbRightButton), mouse(evMouseUp, 0, 0, 0)}},
    {"far corner", "\x1b[<0;130;43M", {mouse(evMouseDown, 129, 42, mbLeftButton)}},
    {"modifiers", "\x1b[<20;3;3M", {mouse(evMouseDown, 2, 2, mbLeftButton, kbCtrlShift | kbShift)}},
    {"wheel is dropped", "\x1b[<64;5;5M\x1b[<65;5;5Me", {key('e')}},
    {"X10 press, drag, release", "\x1b[M *%\x1b[M@,&\x1b[M#,&",
     {mouse(evMouseDown, 9, 4, mbLeftButton), mouse(evMouseMove, 11, 5, mbLeftButton),
      mouse(evMouseUp, 11, 5, 0)}},
};

void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputDecoder d;
        // Complete sequences need no waiting.
        EXPECT_EQ(show(decode(d, c.bytes, false)), show(c.events));
        EXPECT_FALSE(d.waiting());
    }
}

}  // namespace

TEST(InputDecoder, KeysBecomeTheFrameworkCodes) { runCases(keyCases); }

TEST(InputDecoder, MouseReportsBecomeMouseEvents) { runCases(mouseCases); }

TEST(InputDecoder, KeyEventsCarryTheCharacterInTheLowByte) {
    InputDecoder d;
    const std::string bytes = "\t\rq\x1b[A\x1bx\x1b";
    d.feed(bytes.data(), bytes.size());
    std::vector<int> chars;
    TEvent e{};
    while (d.next(e, true))
        chars.push_back(e.keyDown.charScan.charCode);
    EXPECT_EQ(chars, (std::vector<int>{9, 13, 'q', 0, 0, 27}));
}

// Prefixes of longer sequences wait for the rest until the short wait is over.
TEST(InputDecoder, IncompleteSequencesWaitThenReadAsTyped) {
    struct Waiting {
        const char* name;
        std::string bytes;
        std::vector<Want> afterWait;
    };
    const std::vector<Waiting> cases = {
        {"lone ESC is Esc", "\x1b", {key(kbEsc)}},
        {"ESC ESC is Alt-Esc", "\x1b\x1b", {key(0x0100, kbAltShift)}},
        {"cut-off CSI is Alt-[ and the rest typed", "\x1b[1;", {key(0x1A00, kbAltShift), key('1'), key(';')}},
        {"ESC O alone is Alt-O", "\x1bO", {key(0x1800, kbAltShift)}},
        {"half a UTF-8 character is dropped", "\xc3", {}},
        {"half an X10 report", "\x1b[M ", {key(0x1A00, kbAltShift), key('M'), key(' ')}},
    };
    for (const Waiting& c : cases) {
        SCOPED_TRACE(c.name);
        InputDecoder d;
        EXPECT_TRUE(decode(d, c.bytes, false).empty());
        EXPECT_TRUE(d.waiting());
        EXPECT_EQ(show(decode(d, "", true)), show(c.afterWait));
        EXPECT_FALSE(d.waiting());
    }
}

TEST(InputDecoder, SequencesSplitAcrossReadsJoin) {
    InputDecoder d;
    EXPECT_EQ(show(decode(d, "x\x1b[1", false)), show({key('x')}));
    EXPECT_EQ(show(decode(d, "7;2~\x1b", false)), show({key(kbShiftF6, kbShift)}));
    EXPECT_EQ(show(decode(d, "[<0;4;2", false)), "");
    EXPECT_EQ(show(decode(d, "M\xc3", false)), show({mouse(evMouseDown, 3, 1, mbLeftButton)}));
    EXPECT_EQ(show(decode(d, "\xa9", false)), show({key(0x82)}));
}

// Whatever arrives, the decoder stays inside its buffer, always makes
// progress and ends with nothing left once the wait is over.
TEST(InputDecoder, ArbitraryBytesNeverStall) {
    std::mt19937 random(1234);
    const std::string alphabet = "\x1b[O<;:0123456789~MmABPZ\xc3\xa9\xe2\x95\x7f\r\t ";
    for (int round = 0; round < 2000; ++round) {
        InputDecoder d;
        std::string bytes;
        const int length = int(random() % 24);
        for (int i = 0; i < length; ++i)
            bytes += (random() % 4) ? alphabet[random() % alphabet.size()] : char(random() % 256);
        decode(d, bytes, false);
        decode(d, "", true);
        ASSERT_FALSE(d.waiting()) << "round " << round;
    }
}

// Keys as "k" and their code, pastes as "p[" their text "]".
std::string pasteEvents(InputDecoder& d, const std::string& bytes, bool expired) {
    d.feed(bytes.data(), bytes.size());
    std::string got;
    TEvent e{};
    while (d.next(e, expired)) {
        if (e.what == evCommand && e.message.command == cmPasteText) {
            got += "p[" + *static_cast<const std::string*>(e.message.infoPtr) + "]";
        } else {
            char part[16];
            std::snprintf(part, sizeof part, "k%04X", e.keyDown.keyCode);
            got += part;
        }
    }
    return got;
}

const std::string pasteOn = "\x1b[200~", pasteOff = "\x1b[201~";

TEST(InputDecoder, ABracketedPasteIsOneText) {
    const struct {
        const char* name;
        std::string bytes;
        std::string events;
    } cases[] = {
        {"keys around it stay keys; CR LF, CR and LF become LF",
         "x" + pasteOn + "ab\r\ncd\ref\ngh" + pasteOff + "y", "k0078p[ab\ncd\nef\ngh]k0079"},
        {"characters become code page 437, those without a glyph go",
         pasteOn + "\xc3\xa9\xe2\x95\x94\xf0\x9f\x98\x80!" + pasteOff, "p[\x82\xc9!]"},
        {"control bytes and ESC are text", pasteOn + "\x19\x1b\t\x1b[A" + pasteOff, "p[\x19\x1b\t\x1b[A]"},
        {"an empty paste gives nothing", pasteOn + pasteOff + "z", "k007A"},
        {"an end mark alone is nothing", pasteOff + "z", "k007A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputDecoder whole;
        EXPECT_EQ(pasteEvents(whole, c.bytes, false), c.events);
        EXPECT_FALSE(whole.waiting());
        // The same bytes however the reads cut them: byte by byte, and in two at every place.
        InputDecoder single;
        std::string got;
        for (char b : c.bytes) got += pasteEvents(single, std::string(1, b), false);
        EXPECT_EQ(got, c.events);
        for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
            InputDecoder two;
            std::string events = pasteEvents(two, c.bytes.substr(0, cut), false);
            events += pasteEvents(two, c.bytes.substr(cut), false);
            EXPECT_EQ(events, c.events) << "cut at " << cut;
        }
    }
}

// A start mark whose end never comes (a terminal that died mid-paste, a
// cut line) must not keep the keyboard: once the wait is over the paste
// ends with what came, and the bytes after it are keys.
TEST(InputDecoder, APasteWithoutItsEndEndsOnceTheWaitIsOver) {
    InputDecoder d;
    EXPECT_EQ(pasteEvents(d, pasteOn + "abc", false), "");
    EXPECT_TRUE(d.waiting());
    EXPECT_EQ(pasteEvents(d, "", true), "p[abc]");
    EXPECT_FALSE(d.waiting());
    EXPECT_EQ(pasteEvents(d, "d\x1b[A\x1b[201~", false), "k0064k4800");
    EXPECT_EQ(pasteEvents(d, "\x1b", false), "");
    EXPECT_EQ(pasteEvents(d, "", true), "k011B");

    // What was kept back for the next bytes: the start of an end mark is
    // left out, a CR is a line end, half a character is dropped.
    const struct {
        std::string tail, text;
    } tails[] = {{"\x1b[20", "p[ab]"}, {"\r", "p[ab\n]"}, {"\xe2\x95", "p[ab]"}, {"", "p[ab]"}};
    for (const auto& t : tails) {
        SCOPED_TRACE(t.tail);
        InputDecoder e;
        EXPECT_EQ(pasteEvents(e, pasteOn + "ab" + t.tail, false), "");
        EXPECT_TRUE(e.waiting());
        EXPECT_EQ(pasteEvents(e, "", true), t.text);
        EXPECT_FALSE(e.waiting());
        EXPECT_EQ(pasteEvents(e, "\x1bOR", false), "k3D00");
    }
    // A start mark alone gives nothing, and lets go all the same.
    InputDecoder e;
    EXPECT_EQ(pasteEvents(e, pasteOn, false), "");
    EXPECT_TRUE(e.waiting());
    EXPECT_EQ(pasteEvents(e, "", true), "");
    EXPECT_FALSE(e.waiting());
    EXPECT_EQ(pasteEvents(e, "\t", false), "k0F09");
}

TEST(InputDecoder, PastesAmongArbitraryBytesNeverStall) {
    std::mt19937 random(99);
    const std::vector<std::string> pieces = {pasteOn, pasteOff, "\x1b", "[", "2", "0", "1", "~", "\r", "\n",
                                             "\xc3", "\xa9", "\xe2", "a", "\x1b[A"};
    for (int round = 0; round < 2000; ++round) {
        InputDecoder d;
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i) {
            const std::string bytes = (random() % 5) ? pieces[random() % pieces.size()] : std::string(1, char(random()));
            pasteEvents(d, bytes, random() % 3 == 0);
        }
        pasteEvents(d, "", true);
        EXPECT_EQ(pasteEvents(d, "", true), "") << "round " << round;
        ASSERT_FALSE(d.waiting()) << "round " << round;
    }
}

namespace {

using Clock = TimedInput::Clock;
using std::chrono::milliseconds;

std::string eventText(const TEvent& e) {
    char part[48];
    if (e.what == evCommand && e.message.command == cmPasteText)
        return "p[" + *static_cast<const std::string*>(e.message.infoPtr) + "]";
    if (e.what == evKeyDown)
        std::snprintf(part, sizeof part, "k%04X/%04X ", e.keyDown.keyCode, e.keyDown.controlKeyState);
    else
        std::snprintf(part, sizeof part, "m%04X@%d,%d/%d ", e.what, e.mouse.where.x, e.mouse.where.y,
                      e.mouse.buttons);
    return part;
}

struct Read {
    std::string bytes;
    Clock::duration at;  // when it arrives, from the start
};

// A program reading a terminal as the driver does: it takes each read when
// it arrives or when it is free again, is then busy for `busy` before it
// looks at the events, and otherwise sleeps until the next read or the
// decoder's deadline. The events as text; their times in `times`.
std::string readByProgram(const std::vector<Read>& reads, Clock::duration busy,
                          std::vector<Clock::duration>* times = nullptr) {
    TimedInput in;
    const Clock::time_point start{};
    Clock::time_point program = start;
    std::string got;
    auto take = [&](Clock::time_point now) {
        TEvent e{};
        while (in.next(e, now)) {
            got += eventText(e);
            if (times)
                times->push_back(now - start);
        }
    };
    auto sleepUntil = [&](Clock::time_point arrival) {
        for (int wakes = 0; in.deadline() <= arrival && wakes < 8; ++wakes) {
            program = std::max(program, in.deadline());
            take(program);
        }
    };
    for (const Read& r : reads) {
        sleepUntil(start + r.at);
        program = std::max(program, start + r.at);
        in.feed(r.bytes.data(), r.bytes.size());
        program += busy;
        take(program);
    }
    sleepUntil(Clock::time_point::max() - Clock::duration(1));
    EXPECT_EQ(in.deadline(), Clock::time_point::max()) << "still waiting at the end";
    return got;
}

// The same reads with the untimed decoder, each one read as it is (the wait
// over) before the next comes.
std::string readAsTyped(const std::vector<std::string>& reads) {
    InputDecoder d;
    std::string got;
    for (const std::string& bytes : reads) {
        d.feed(bytes.data(), bytes.size());
        TEvent e{};
        while (d.next(e, false))
            got += eventText(e);
        while (d.next(e, true))
            got += eventText(e);
    }
    return got;
}

}  // namespace

// Every key, mouse report and paste cut in two at every byte, alone in its
// read or at the end of a longer one, with the program idle or busy when the
// rest comes: the rest joins its first part whenever it comes within the
// wait from the moment the program is free to read it, also when it was
// there long before (a busy program, a burst of keys). Only a rest that is
// later than the wait leaves the first part to be read as it is.
TEST(TimedInput, SequencesSplitAtEveryByteJoinWithinTheWait) {
    std::vector<std::string> sequences;
    for (const auto* cases : {&keyCases, &mouseCases})
        for (const Case& c : *cases)
            if (c.bytes.size() > 1)
                sequences.push_back(c.bytes);
    sequences.push_back(pasteOn + "ab\r\ncd" + pasteOff);
    sequences.push_back(pasteOn + pasteOff);

    const Clock::duration key = TimedInput::keyWait, cut = TimedInput::cutWait, ms = milliseconds(1);
    const Clock::duration busy = 5 * cut;
    for (const std::string& bytes : sequences) {
        for (const std::string lead : {"", "q"}) {
            const std::string whole = readAsTyped({lead + bytes});
            for (std::size_t at = 1; at < bytes.size(); ++at) {
                const std::string first = lead + bytes.substr(0, at), rest = bytes.substr(at);
                SCOPED_TRACE(::testing::PrintToString(first) + " | " + ::testing::PrintToString(rest));
                const std::string typed = readAsTyped({first, rest});
                struct Timing {
                    const char* name;
                    Clock::duration busy, gap;  // the rest comes `gap` after the program is free
                    bool joins;
                };
                std::vector<Timing> timings = {
                    {.name = "within the key wait", .busy = {}, .gap = key - ms, .joins = true},
                    {.name = "within the key wait of a busy program", .busy = busy, .gap = key - ms, .joins = true},
                    {.name = "while the program is busy", .busy = busy, .gap = ms - busy, .joins = true},
                    {.name = "later than either wait", .busy = {}, .gap = cut + ms, .joins = false},
                    {.name = "later than either wait after a busy spell",
                     .busy = busy,
                     .gap = cut + ms,
                     .joins = false},
                };
                if (!lead.empty())  // the end of a longer read waits longer
                    timings.push_back({.name = "within the longer wait", .busy = {}, .gap = cut - ms, .joins = true});
                for (const Timing& t : timings) {
                    SCOPED_TRACE(t.name);
                    const std::vector<Read> reads = {{first, {}}, {rest, t.busy + t.gap}};
                    EXPECT_EQ(readByProgram(reads, t.busy), t.joins ? whole : typed);
                }
            }
        }
    }
}

// Esc answers after the short wait when its read held it alone; an ESC at
// the end of a longer read, and a paste without its end, wait longer; each
// wait counts from the moment the program looks, not from the read.
TEST(TimedInput, EscAnswersFastOnlyWhereNothingElseCameWithIt) {
    const Clock::duration key = TimedInput::keyWait, cut = TimedInput::cutWait, busy = milliseconds(400);
    const struct {
        const char* name;
        std::vector<Read> reads;
        Clock::duration busy;
        std::string events;
        std::vector<Clock::duration> times;
    } cases[] = {
        {"Esc", {{"\x1b", {}}}, {}, "k011B/0000 ", {key}},
        {"Alt-O", {{"\x1bO", {}}}, {}, "k1800/0008 ", {key}},
        {"Esc after a key in the same read", {{"q\x1b", {}}}, {}, "k0071/0000 k011B/0000 ", {{}, cut}},
        {"Esc read by a busy program", {{"q\x1b", {}}}, busy, "k0071/0000 k011B/0000 ", {busy, busy + cut}},
        {"a paste without its end, then a key", {{pasteOn + "ab", {}}, {"\x1b[A", 2 * cut}}, {},
         "p[ab]k4800/0000 ", {cut, 2 * cut}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Clock::duration> times;
        EXPECT_EQ(readByProgram(c.reads, c.busy, &times), c.events);
        EXPECT_EQ(times, c.times);
    }
}

// What each terminal sends for its keys, the keys that xterm sends the same
// way included.
TEST(InputDecoder, EachTerminalsOwnKeysBecomeTheFrameworkCodes) {
    struct Terminal {
        const char* term;
        std::vector<Case> keys;
    };
    const std::vector<Case> commonKeys = {
        {"F6 to F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {key(kbF6), key(kbF7), key(kbF8), key(kbF9), key(kbF10)}},
        {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {key(kbPgUp), key(kbPgDn), key(kbIns), key(kbDel)}},
    };
    const std::vector<Terminal> terminals = {
        {"linux",
         {{"F1 to F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
           {key(kbF1), key(kbF2), key(kbF3), key(kbF4), key(kbF5)}},
          {"Home End", "\x1b[1~\x1b[4~", {key(kbHome), key(kbEnd)}},
          {"Shift-Tab", "\x1b\t", {key(kbShiftTab, kbShift)}},
          {"arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {key(kbUp), key(kbDown), key(kbLeft), key(kbRight)}},
          {"Shift-F3 and Shift-F10 (F13, F20)", "\x1b[25~\x1b[34~",
           {key(kbShiftF3, kbShift), key(kbShiftF10, kbShift)}},
          {"Alt-F1", "\x1b\x1b[[A", {key(kbAltF1, kbAltShift)}}}},
        {"rxvt-unicode-256color",
         {{"F1 to F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
           {key(kbF1), key(kbF2), key(kbF3), key(kbF4), key(kbF5)}},
          {"Home End", "\x1b[7~\x1b[8~", {key(kbHome), key(kbEnd)}},
          {"Shift-Tab", "\x1b[Z", {key(kbShiftTab, kbShift)}},
          {"arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {key(kbUp), key(kbDown), key(kbLeft), key(kbRight)}},
          {"Shift-F6 (F16)", "\x1b[29~", {key(kbShiftF6, kbShift)}}}},
        {"screen-256color",
         {{"F1 to F5", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~", {key(kbF1), key(kbF2), key(kbF3), key(kbF4), key(kbF5)}},
          {"Home End", "\x1b[1~\x1b[4~", {key(kbHome), key(kbEnd)}},
          {"Shift-Tab", "\x1b[Z", {key(kbShiftTab, kbShift)}},
          {"arrows", "\x1bOA\x1bOB\x1bOD\x1bOC", {key(kbUp), key(kbDown), key(kbLeft), key(kbRight)}}}},
        {"xterm-256color",
         {{"F1 to F5", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~", {key(kbF1), key(kbF2), key(kbF3), key(kbF4), key(kbF5)}},
          {"Home End", "\x1bOH\x1bOF", {key(kbHome), key(kbEnd)}},
          {"Shift-Tab", "\x1b[Z", {key(kbShiftTab, kbShift)}},
          {"arrows", "\x1bOA\x1bOB\x1bOD\x1bOC", {key(kbUp), key(kbDown), key(kbLeft), key(kbRight)}},
          {"Shift-F6 (F18)", "\x1b[17;2~", {key(kbShiftF6, kbShift)}}}},
    };
    for (const Terminal& t : terminals) {
        SCOPED_TRACE(t.term);
        std::vector<DeclaredKey> keys = terminfoKeys(t.term);
        if (keys.empty()) {
            ADD_FAILURE() << "no terminfo entry";
            continue;
        }
        std::vector<Case> cases = t.keys;
        cases.insert(cases.end(), commonKeys.begin(), commonKeys.end());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            InputDecoder d;
            d.declareKeys(keys);
            EXPECT_EQ(show(decode(d, c.bytes, false)), show(c.events));
            EXPECT_FALSE(d.waiting());
        }
    }
}

// A prefix of a declared sequence waits for the rest, joins it when it comes
// in a later read, and is read the xterm way when it does not (ESC [ [ is an
// unknown sequence there).
TEST(InputDecoder, PrefixesOfDeclaredKeysWaitForTheRest) {
    InputDecoder d;
    d.declareKeys(terminfoKeys("linux"));
    EXPECT_EQ(show(decode(d, "\x1b[", false)), "");
    EXPECT_EQ(show(decode(d, "[", false)), "");
    EXPECT_TRUE(d.waiting());
    EXPECT_EQ(show(decode(d, "Ax", false)), show({key(kbF1), key('x')}));
    EXPECT_EQ(show(decode(d, "\x1b[[", false)), "");
    EXPECT_EQ(show(decode(d, "", true)), "");
    EXPECT_FALSE(d.waiting());
}

// The glyph table against the C library's own code page 437 converter.
TEST(Cp437, UpperHalfMatchesTheSystemConverterAndRoundTrips) {
    iconv_t cd = iconv_open("UTF-32LE", "IBM437");
    if (cd == iconv_t(-1))
        GTEST_SKIP() << "no IBM437 converter";
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F)
            continue;  // the converter gives DEL; the screen shows the house glyph
        char in = char(b);
        char32_t out = 0;
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(&out);
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), size_t(-1)) << b;
        EXPECT_EQ(win32::cp437ToUnicode[b], out) << "byte " << b;
        if (b >= 0x80) {
            EXPECT_EQ(win32::unicodeToCp437(out), b);
        }
    }
    iconv_close(cd);
    EXPECT_EQ(win32::cp437ToUnicode[0x00], U' ');
    EXPECT_EQ(win32::cp437ToUnicode[0x7F], U'\x2302');
    EXPECT_EQ(win32::unicodeToCp437(U'a'), -1);
}

// In an 8-bit locale a typed byte is one character of its set: Latin-1's é,
// ß and Ä become their code page 437 bytes at once (a lead byte of UTF-8
// waits for nothing), and Ã, which code page 437 lacks, is left out.
TEST(InputDecoder, EightBitCharactersAreReadInTheirSet) {
    InputDecoder d;
    d.readEightBit(CharacterSet("ISO-8859-1", "").typedTable());
    EXPECT_EQ(show(decode(d, "\xE9\xDF" "a\xC3\xC4", false)), show({key(0x82), key(0xE1), key('a'), key(0x8E)}));
}
