// catcomp [--min-count N] SOURCE OUTPUT: compiles a catalog source; on any
// error it names each faulty line and writes no output.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "catalog_compiler.h"

int main(int argc, char** argv) {
    std::uint32_t minimumCount = 1;
    int first = 1;
    // The option is recognised only as the first argument with exactly two more after it; a value
    // strtoul cannot read becomes 0.
    if (argc == 5 && std::string(argv[1]) == "--min-count") {
        minimumCount = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
        first = 3;
    }
    if (argc - first != 2) {
        std::cerr << "usage: catcomp [--min-count N] SOURCE OUTPUT\n";
        return 2;
    }
    std::string sourceName = argv[first], outputName = argv[first + 1];
    // Binary mode keeps the bytes as they are, so compile itself sees and strips any CR before a
    // LF.
    std::ifstream in(sourceName, std::ios::binary);
    if (!in) {
        std::cerr << sourceName << ": cannot be read\n";
        return 1;
    }
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    catcomp::Result result = catcomp::compile(source, sourceName, minimumCount);
    for (const std::string& error : result.errors) std::cerr << error << '\n';
    if (!result.errors.empty()) return 1;

    // The catalog is written under a temporary name and renamed over OUTPUT only after a
    // successful close, so a failed write leaves no partial catalog under OUTPUT; the temporary is
    // removed on failure.
    std::string temporary = outputName + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(result.binary.data(), static_cast<std::streamsize>(result.binary.size()));
    out.close();
    if (!out || std::rename(temporary.c_str(), outputName.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::cerr << outputName << ": cannot be written\n";
        return 1;
    }
    return 0;
}
