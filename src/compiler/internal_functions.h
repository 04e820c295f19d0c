#pragma once
// The system's native functions that generated code calls, found by name.
#include <cstdint>
#include <map>
#include <string>

#include <tui/types.h>

namespace vintor {

struct InternalFunction {
    std::int32_t kind;           // 1 callable, 0 the empty record
    ushort (*function)();        // takes nothing; callers ignore its result
    std::int32_t reserved;
    std::string name;            // empty: the map's key carries the name
};

// Fixed for the whole process: internalFunction1, internalFunction2 and an
// empty record that is never registered.
extern const InternalFunction internalFunctions[3];
// Name -> copy of a record; refilled by every compile command.
extern std::map<std::string, InternalFunction> internalFunctionMap;

// The boxes "hallo duda" and "tudel dei da"; each returns the command that
// closed its box.
ushort internalFunction1();
ushort internalFunction2();

// Adds "calledFunc1" and "calledFunc2"; present keys are left as they are.
void registerInternalFunctions();

} // namespace vintor
