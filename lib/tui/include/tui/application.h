#pragma once
// TApplication: a TProgram that owns the screen.
#include "tui/program.h"

// Takes the screen over before the program's views are built.
class TScreenInit {
public:
    TScreenInit();
};

class TApplication : public TScreenInit, public TProgram {
public:
    TApplication();
    // Hands the screen back.
    ~TApplication() override;

    virtual void suspend();
    virtual void resume();
    void cascade();
    void tile();
    // Runs the command interpreter (COMSPEC, else SHELL, else /bin/sh) with the screen handed back.
    void dosShell();
    virtual TRect getTileRect();
    void handleEvent(TEvent& event) override;
    virtual void writeShellMsg();
};
