#pragma once
// The binary help file the framework's help reader takes (the format is
// described with the reader, tui/helpfile.h).
#include <cstdint>
#include <vector>
#include "helpsource.h"

namespace helpcomp {

// Checks the topics of all sources together (each context once, every cross
// reference to a topic that exists) and lays out the file. Throws SourceError.
std::vector<uint8_t> buildImage(const std::vector<Topic>& topics);

}  // namespace helpcomp
