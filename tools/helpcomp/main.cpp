// helpcomp: compiles help sources into the program's help file.
//   helpcomp -o OUTPUT SOURCE...
// An error names the source file and line and leaves no output file behind.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>
#include "helpimage.h"
#include "helpsource.h"

int main(int argc, char** argv) {
    std::string output;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A "-o" takes the next argument as the output path, and a later one replaces an earlier
        // one; a trailing "-o" with nothing after it is kept as a source name.
        if (a == "-o" && i + 1 < argc)
            output = argv[++i];
        else
            sources.push_back(a);
    }
    if (output.empty() || sources.empty()) {
        std::cerr << "usage: helpcomp -o OUTPUT SOURCE...\n";
        // Exit status 2 means a usage error, and 1 means a read, parse or write error.
        return 2;
    }
    try {
        std::vector<helpcomp::Topic> topics;
        for (const std::string& name : sources) {
            std::ifstream in(name, std::ios::binary);
            if (!in) {
                std::cerr << name << ": error: cannot be read\n";
                return 1;
            }
            // The whole file is read as raw bytes, so line endings reach the parser unchanged.
            const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Topics from every source build up in one vector, in command-line order.
            helpcomp::parseSource(name, content, topics);
        }
        const std::vector<uint8_t> image = helpcomp::buildImage(topics);
        // The image goes to a temporary file first, so the output only ever changes by the rename
        // below.
        const std::string temp = output + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
            // Closing before the check makes flush failures show up in the stream state.
            out.close();
            if (!out) {
                std::remove(temp.c_str());
                std::cerr << output << ": error: cannot be written\n";
                return 1;
            }
        }
        if (std::rename(temp.c_str(), output.c_str()) != 0) {
            std::remove(temp.c_str());
            std::cerr << output << ": error: cannot be written\n";
            return 1;
        }
    } catch (const helpcomp::SourceError& e) {
        // On a source error any earlier output file is deleted, so no stale help file is left
        // behind.
        std::remove(output.c_str());
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
