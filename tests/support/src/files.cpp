/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged.
 */
#include "testsupport/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vintor::test {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so a failure while flushing counts as well as one while opening or
    // writing.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace vintor::test
