#pragma once
// The system's own command numbers. Commands below 256 belong to the
// framework's command set; the framework's own keep their framework values.
#include <cstdint>

namespace vintor {

enum : std::uint16_t {
    cmReserved101 = 101,
    cmReserved102 = 102,
    cmAbout = 201,
    cmNewProject = 202,
    cmShowHelp = 204,
    cmReserved205 = 205,
    cmReserved206 = 206,
    cmCompile = 207,
    cmQuitConfirm = 300,
    cmBrowseSource = 401,
    cmOpenProject = 402,
    cmNewTable = 500,
    cmPanel2New = 501,
    cmPanel3New = 502,
    cmPanel4New = 503,
    cmPanel5New = 504,
    cmAddField = 506,
    cmDeleteField = 507,
    cmWriteTable = 508,
    cmNewApplication = 560,
    cmAcceptFileName = 561,
    cmCancelFileName = 562,
    cmCharSelected = 910,
    cmAsciiChart = 911,
};

} // namespace vintor
