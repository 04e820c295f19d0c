// libFuzzer target: the help-file reader on arbitrary bytes. Whatever the
// bytes, reading, laying out and querying the topics stays inside the buffers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "tui/helpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THelpFile file(std::vector<uchar>(data, data + size));
    // The contexts of the first index entries, as a file would name them, and a few more.
    std::vector<int> contexts = {0, 1, 2, 0xFFFF};
    for (size_t at = 8; at + 2 <= size && contexts.size() < 12; at += 6) contexts.push_back(data[at] | data[at + 1] << 8);
    for (int context : contexts) {
        std::unique_ptr<THelpTopic> topic(file.getTopic(context));
        for (int width : {1, 7, 46}) {
            topic->setWidth(width);
            for (int line = -1; line <= topic->numLines(); ++line) {
                (void)topic->getLine(line);
                (void)topic->lineOffset(line);
                for (int x = 0; x < 8; ++x) (void)topic->crossRefAt({x, line});
            }
            for (int i = 0; i < topic->getNumCrossRefs(); ++i) (void)topic->crossRefStart(i);
        }
    }
    return 0;
}
