/*
 * Defines two native functions that each show a message box, a fixed table of their records, and
 * the name map that registerInternalFunctions fills with copies of the first two.
 */
#include "internal_functions.h"

#include <tui/msgbox.h>

namespace vintor {

ushort internalFunction1() { return messageBox("hallo duda", mfInformation | mfOKButton); }

ushort internalFunction2() { return messageBox("tudel dei da", mfInformation | mfOKButton); }

const InternalFunction internalFunctions[3] = {
    {1, internalFunction1, 0, {}},
    {1, internalFunction2, 0, {}},
    {0, nullptr, 0, {}},
};

// The map stays empty until registerInternalFunctions runs.
std::map<std::string, InternalFunction> internalFunctionMap;

void registerInternalFunctions() {
    // insert keeps an existing key, so runJitDemonstration clears the map first.
    internalFunctionMap.insert({"calledFunc1", internalFunctions[0]});
    internalFunctionMap.insert({"calledFunc2", internalFunctions[1]});
}

} // namespace vintor
