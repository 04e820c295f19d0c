#pragma once
// Help files for the tests, compiled from source text with the help compiler's parts.
#include <string>
#include <vector>
#include "helpimage.h"
#include "helpsource.h"
#include "tui/types.h"

inline std::vector<uchar> compileHelp(const std::vector<std::pair<std::string, std::string>>& sources) {
    std::vector<helpcomp::Topic> topics;
    for (const auto& [name, text] : sources) helpcomp::parseSource(name, text, topics);
    const std::vector<uint8_t> image = helpcomp::buildImage(topics);
    return std::vector<uchar>(image.begin(), image.end());
}

inline std::vector<uchar> compileHelp(const std::string& text) { return compileHelp({{"test.txt", text}}); }
