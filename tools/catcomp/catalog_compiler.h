#pragma once
// The message catalog compiler: a readable source, one numbered text a line,
// into the binary catalog the program reads.
//
// Source lines:
//   # a comment            (and blank lines) are skipped
//   12 "Text: "            number, blank(s), the text in double quotes
// Inside the quotes \" is a quote, \\ a backslash and \n a line end. The
// source is UTF-8; texts are stored in Latin-1. Numbers run from 0 upwards
// without gaps, in order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catcomp {

struct Result {
    std::string binary;               // the catalog file's bytes when errors is empty
    std::vector<std::string> errors;  // "<source>:<line>: <what>"
};

// `sourceName` names the source in the error texts. `minimumCount` is the
// number of entries the program needs: fewer is an error.
Result compile(std::string_view source, const std::string& sourceName, std::uint32_t minimumCount = 1);

// The binary catalog of `texts` (Latin-1 already), entry i being message i.
std::string encode(const std::vector<std::string>& texts);

} // namespace catcomp
