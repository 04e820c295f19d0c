// Reading help files. Every read goes through a cursor that checks the bytes
// it takes against the end of the file image, so no file content can make
// the reader look outside it.
#include "tui/helpfile.h"

#include <algorithm>
#include <cstring>
#include "tui/streams.h"

const char* const THelpFile::invalidContext = "\n No help available in this context.";

namespace {

class Cursor {
public:
    Cursor(const std::vector<uchar>& source, size_t start) : data(source), pos(start) {
        if (pos > data.size()) ok = false;
    }
    bool good() const { return ok; }
    size_t remaining() const { return ok ? data.size() - pos : 0; }

    uint32_t number(int bytes) {
        if (!take(size_t(bytes))) return 0;
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | data[pos - size_t(bytes) + size_t(i)];
        return v;
    }
    std::string bytes(size_t n) {
        if (!take(n)) return {};
        return std::string(reinterpret_cast<const char*>(data.data() + pos - n), n);
    }

private:
    bool take(size_t n) {
        if (!ok || n > data.size() - pos) {
            ok = false;
            return false;
        }
        pos += n;
        return true;
    }

    const std::vector<uchar>& data;
    size_t pos;
    bool ok = true;
};

}  // namespace

long THelpIndex::position(ushort context) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), context,
                               [](const Entry& e, ushort c) { return e.context < c; });
    if (it == entries.end() || it->context != context) return -1;
    return long(it->position);
}

THelpFile::THelpFile(fpstream& s) : stream(&s) {
    if (s.is_open() && !s.fail()) {
        std::filebuf* buf = s.rdbuf();
        char chunk[4096];
        std::streamsize got;
        while ((got = buf->sgetn(chunk, sizeof chunk)) > 0) {
            if (image.size() + size_t(got) > maxFileSize) {
                image.clear();
                break;
            }
            image.insert(image.end(), chunk, chunk + got);
        }
    }
    // Everything is in the image now: each open help window holding the file
    // open would use up the descriptors the rest of the program needs.
    s.close();
    load();
}

THelpFile::THelpFile(std::vector<uchar> data) : image(std::move(data)) {
    if (image.size() > maxFileSize)
        image.clear();
    load();
}

THelpFile::~THelpFile() { delete stream; }

void THelpFile::load() {
    Cursor c(image, 0);
    bool ok = c.bytes(sizeof helpformat::magic) == std::string(helpformat::magic, sizeof helpformat::magic) &&
              c.number(2) == helpformat::version;
    size_t count = c.number(2);
    ok = ok && c.good() && count * helpformat::indexEntrySize <= c.remaining();
    THelpIndex read;
    if (ok) {
        read.entries.reserve(count);
        for (size_t i = 0; i < count && ok; ++i) {
            THelpIndex::Entry e{ushort(c.number(2)), c.number(4)};
            ok = c.good() && (read.entries.empty() || read.entries.back().context < e.context);
            read.entries.push_back(e);
        }
    }
    // The whole file is checked now, so that a damaged one shows no topics at all
    // rather than some of them.
    for (size_t i = 0; ok && i < read.entries.size(); ++i) {
        THelpTopic probe;
        ok = readTopic(read.entries[i].position, &probe);
    }
    if (ok)
        index = std::move(read);
}

bool THelpFile::readTopic(size_t position, THelpTopic* topic) const {
    Cursor c(image, position);
    size_t paraCount = c.number(2);
    // Each paragraph takes at least 3 bytes: a count beyond that cannot be real.
    if (!c.good() || paraCount * 3 > c.remaining()) return false;
    size_t textLength = 0;
    for (size_t i = 0; i < paraCount; ++i) {
        TParagraph p;
        p.wrap = (c.number(1) & helpformat::wrapFlag) != 0;
        size_t len = c.number(2);
        p.text = c.bytes(len);
        if (!c.good()) return false;
        textLength += len;
        topic->addParagraph(std::move(p));
    }
    size_t refCount = c.number(2);
    if (!c.good() || refCount * 8 > c.remaining()) return false;
    for (size_t i = 0; i < refCount; ++i) {
        TCrossRef r;
        size_t offset = c.number(4);
        size_t length = c.number(2);
        r.ref = int(c.number(2));
        if (!c.good() || length == 0 || offset > textLength || length > textLength - offset) return false;
        r.offset = int(offset);
        r.length = int(length);
        topic->addCrossRef(r);
    }
    return true;
}

bool THelpFile::hasTopic(int context) const {
    return context >= 0 && context <= 0xFFFF && index.position(ushort(context)) >= 0;
}

THelpTopic* THelpFile::getTopic(int context) const {
    if (!hasTopic(context)) return invalidTopic();
    auto* topic = new THelpTopic;
    if (!readTopic(size_t(index.position(ushort(context))), topic)) {
        delete topic;
        return invalidTopic();
    }
    return topic;
}

THelpTopic* THelpFile::invalidTopic() const {
    auto* topic = new THelpTopic;
    topic->addParagraph(TParagraph{invalidContext, false});
    return topic;
}
