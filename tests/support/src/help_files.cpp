/*
 * Compiles help sources with the help compiler's parser and image builder: every source adds its
 * topics to one list, then a single image is built and copied into uchar bytes.
 */
#include "testsupport/help_files.h"

#include "helpimage.h"
#include "helpsource.h"

namespace vintor::test {

std::vector<uchar> compileHelp(const std::vector<std::pair<std::string, std::string>>& sources) {
    std::vector<helpcomp::Topic> topics;
    for (const auto& [name, text] : sources)
        helpcomp::parseSource(name, text, topics);
    const std::vector<uint8_t> image = helpcomp::buildImage(topics);
    return std::vector<uchar>(image.begin(), image.end());
}

std::vector<uchar> compileHelp(const std::string& text) { return compileHelp({{"test.txt", text}}); }

} // namespace vintor::test
