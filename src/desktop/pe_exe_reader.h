#pragma once
// The "Windows PE-Exe" dialog: asks for a project name that nobody reads.
#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::peExeReader : public TDialog {
public:
    peExeReader();
    ~peExeReader() override;
    const char* streamableName() const override;
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    const char* streamName;
};

} // namespace vintor
