#pragma once
// The ASCII chart: a window with the 32 x 8 grid of all 256 character codes
// and a report line with the picked code in decimal and hexadecimal. The grid
// tells the report through the cmCharSelected broadcast to the window.
#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::TAsciiChart : public TWindow {
public:
    TAsciiChart();
    ~TAsciiChart() override;
    void handleEvent(TEvent& event) override;
    const char* streamableName() const override;
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    const char* streamName;
};

class ConsoleApplication::TTable : public TView {
public:
    explicit TTable(const TRect& bounds);
    ~TTable() override;
    void draw() override;
    void handleEvent(TEvent& event) override;
    const char* streamableName() const override;
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    const char* streamName;

private:
    // Broadcasts the code of the cursor cell to the window.
    void charFocused();
};

class ConsoleApplication::TReport : public TView {
public:
    explicit TReport(const TRect& bounds);
    ~TReport() override;
    void draw() override;
    void handleEvent(TEvent& event) override;
    const char* streamableName() const override;
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    unsigned char selectedChar;
    const char* streamName;
};

// The report line for a code, before it is cut to the report's width.
std::string asciiReportLine(unsigned char code);

} // namespace vintor
