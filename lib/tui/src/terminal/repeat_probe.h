#pragma once
// Whether the terminal really repeats characters (rep, REP) as its entry
// claims. Terminals that take xterm's entry do not all keep it: tmux repeats
// no character after one beyond ASCII when $TMUX is not set (a shell reached
// over ssh from a pane), GNU screen not at all. So at the start the driver
// writes a repeated ASCII letter and a repeated shade and asks where the
// cursor went (a cursor position report); the answer tells which of the two
// repeats were kept. Until it comes only ASCII is repeated, as curses does.
#include <string>

enum class Repeats { unknown, none, ascii, any };

class RepeatProbe {
public:
    // The bytes that ask, written at the start of the second row (the first
    // frame covers them): "a" twice and a shade twice, each with rep, then the
    // request for the cursor's place. Empty when `rep` is.
    static std::string question(const std::string& cup, const std::string& rep);

    // Takes the first cursor position report out of `bytes` while the answer
    // is awaited. A report split across reads is not recognised.
    void takeAnswer(std::string& bytes);

    bool awaited() const { return awaited_; }
    void ask() { awaited_ = true; }
    Repeats result() const { return result_; }

private:
    bool awaited_ = false;
    Repeats result_ = Repeats::unknown;
};
