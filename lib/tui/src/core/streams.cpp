// Binary object streams over a stream buffer.
#include <cstring>
#include <memory>
#include "tui/streams.h"
#include "win32/regular_file.h"

// pstream

pstream::pstream(std::streambuf* sb) { init(sb); }

// Default construction leaves no buffer and sets badbit, so every read or write does nothing until
// init binds a buffer.
pstream::pstream() : bp(nullptr), state(std::ios::badbit) {}

// Rebinds the stream to sb and replaces the whole state: a non-null buffer starts good and a null
// one bad, and any earlier eof or fail bits are dropped.
void pstream::init(std::streambuf* sb) {
    bp = sb;
    state = sb ? std::ios::goodbit : std::ios::badbit;
}

// ipstream

ipstream::ipstream(std::streambuf* sb) { init(sb); }

ipstream::ipstream() = default;

// Gets the read position by seeking zero from the current position; without a buffer it returns
// -1, the usual failure position.
std::streampos ipstream::tellg() {
    if (!bp)
        return std::streampos(-1);
    return bp->pubseekoff(0, std::ios::cur, std::ios::in);
}

ipstream& ipstream::seekg(std::streampos pos) {
    if (bp && !bad()) {
        // Clearing eof first lets a stream that has read to its end seek back and read again; a
        // seek the buffer refuses sets failbit.
        state &= ~std::ios::eofbit;
        if (bp->pubseekpos(pos, std::ios::in) == std::streampos(-1))
            setstate(std::ios::failbit);
    }
    return *this;
}

ipstream& ipstream::seekg(std::streamoff off, std::ios::seekdir dir) {
    if (bp && !bad()) {
        // As in the absolute seek, eof is cleared so reading can resume after a successful
        // relative seek.
        state &= ~std::ios::eofbit;
        if (bp->pubseekoff(off, dir, std::ios::in) == std::streampos(-1))
            setstate(std::ios::failbit);
    }
    return *this;
}

// Reads exactly count bytes or marks the stream failed, and the caller always gets count defined
// bytes. Once failed, later reads give zeros without touching the buffer, so a caller can read a
// whole record and test fail() once at the end.
void ipstream::readBytes(void* data, size_t count) {
    if (count == 0)
        return;
    if (!bp || fail()) {
        std::memset(data, 0, count);
        return;
    }
    std::streamsize got = bp->sgetn(static_cast<char*>(data), std::streamsize(count));
    // Example: asking for 4 bytes with 1 left gives got 1, bytes 1 to 3 are zeroed and eof and
    // fail are set.
    if (got < std::streamsize(count)) {
        std::memset(static_cast<char*>(data) + got, 0, count - size_t(got));
        setstate(std::ios::eofbit | std::ios::failbit);
    }
}

uchar ipstream::readByte() {
    uchar b = 0;
    readBytes(&b, 1);
    return b;
}

ushort ipstream::readWord() {
    uchar b[2];
    readBytes(b, 2);
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    return ushort(b[0] | (b[1] << 8));
}

uint32_t ipstream::readLong() {
    uchar b[4];
    readBytes(b, 4);
    // Little-endian over four bytes, lowest byte first, matching writeLong.
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// A string is a length byte followed by that many bytes with no terminator; the length 0xFF stands
// for a null string, as writeString writes it. The caller owns the result and frees it with
// delete[]; nullptr also comes back on failure.
char* ipstream::readString() {
    uchar len = readByte();
    if (len == 0xFF || fail())
        return nullptr;
    char* s = new char[len + 1];
    readBytes(s, len);
    s[len] = 0;
    return s;
}

// Bounded form: at most maxLen - 1 characters plus the terminator are stored. With maxLen 0
// nothing is read and buf is returned unchanged.
char* ipstream::readString(char* buf, unsigned maxLen) {
    if (maxLen == 0)
        return buf;
    buf[0] = 0;
    uchar len = readByte();
    if (len == 0xFF || fail())
        return nullptr;
    // Example: a stored length of 10 with maxLen 4 keeps 3 characters and the loop below skips the
    // other 7.
    unsigned keep = len < maxLen - 1 ? len : maxLen - 1;
    readBytes(buf, keep);
    buf[keep] = 0;
    // What does not fit is skipped, so the stream stays on the next item.
    for (unsigned i = keep; i < len && !fail(); ++i)
        readByte();
    return buf;
}

// Fills an existing object from the framed form '[', class name, object data, ']'. The name is
// only read past; obj is added to objects before its data is read, so indexed references to it
// resolve from then on.
void ipstream::readObjectInto(TStreamable& obj) {
    if (readByte() != '[') {
        setstate(std::ios::failbit);
        return;
    }
    char name[256];
    readString(name, sizeof(name));
    if (fail())
        return;
    objects.push_back(&obj);
    obj.read(*this);
    if (readByte() != ']')
        setstate(std::ios::failbit);
}

// The tag byte chooses the form: ptNull is a null pointer, ptIndexed a word index into the objects
// read so far, and ptObject a framed object built by looking up its class name.
TStreamable* ipstream::readObject() {
    switch (readByte()) {
    case ptNull:
        return nullptr;
    case ptIndexed: {
        ushort index = readWord();
        // The index must name an object already read; it is the position that object was appended
        // at.
        if (fail() || index >= objects.size()) {
            setstate(std::ios::failbit);
            return nullptr;
        }
        return objects[index];
    }
    case ptObject: {
        if (readByte() != '[') {
            setstate(std::ios::failbit);
            return nullptr;
        }
        char name[256];
        readString(name, sizeof(name));
        const TStreamableClass* c = TStreamableClass::lookup(name);
        if (fail() || !c) {
            setstate(std::ios::failbit);
            return nullptr;
        }
        // The unique_ptr deletes the half-built object on every failure path below. Its slot is
        // registered before its data is read, so references to it inside its own data resolve.
        std::unique_ptr<TStreamable> obj(c->build());
        size_t index = objects.size();
        objects.push_back(obj.get());
        obj->read(*this);
        if (readByte() != ']' || fail()) {
            // The slot is nulled before the object is freed, so objects keeps no pointer to a
            // deleted object.
            objects[index] = nullptr;
            setstate(std::ios::failbit);
            return nullptr;
        }
        // On success ownership passes to the caller.
        return obj.release();
    }
    default:
        setstate(std::ios::failbit);
        return nullptr;
    }
}

ipstream& operator>>(ipstream& is, char& c) {
    c = char(is.readByte());
    return is;
}
ipstream& operator>>(ipstream& is, signed char& c) {
    c = static_cast<signed char>(is.readByte());
    return is;
}
ipstream& operator>>(ipstream& is, uchar& c) {
    c = is.readByte();
    return is;
}
ipstream& operator>>(ipstream& is, short& n) {
    n = short(is.readWord());
    return is;
}
ipstream& operator>>(ipstream& is, ushort& n) {
    n = is.readWord();
    return is;
}
ipstream& operator>>(ipstream& is, int& n) {
    // int and long both travel as four bytes; going through int32_t sign-extends negative values
    // into a wider type.
    n = int32_t(is.readLong());
    return is;
}
ipstream& operator>>(ipstream& is, uint& n) {
    n = is.readLong();
    return is;
}
ipstream& operator>>(ipstream& is, long& n) {
    n = int32_t(is.readLong());
    return is;
}
ipstream& operator>>(ipstream& is, ulong& n) {
    n = is.readLong();
    return is;
}
// A point is x then y, and a rectangle a then b, the same order the writers use.
ipstream& operator>>(ipstream& is, TPoint& p) { return is >> p.x >> p.y; }
ipstream& operator>>(ipstream& is, TRect& r) { return is >> r.a >> r.b; }
// The reference form reads the framed object without a tag byte, pairing with operator<< on a
// reference.
ipstream& operator>>(ipstream& is, TStreamable& obj) {
    is.readObjectInto(obj);
    return is;
}

// opstream

opstream::opstream(std::streambuf* sb) { init(sb); }

opstream::opstream() = default;

std::streampos opstream::tellp() {
    if (!bp)
        return std::streampos(-1);
    return bp->pubseekoff(0, std::ios::cur, std::ios::out);
}

// Unlike seekg there is no eof bit to clear, since writing never sets it.
opstream& opstream::seekp(std::streampos pos) {
    if (bp && !bad() && bp->pubseekpos(pos, std::ios::out) == std::streampos(-1))
        setstate(std::ios::failbit);
    return *this;
}

opstream& opstream::seekp(std::streamoff off, std::ios::seekdir dir) {
    if (bp && !bad() && bp->pubseekoff(off, dir, std::ios::out) == std::streampos(-1))
        setstate(std::ios::failbit);
    return *this;
}

opstream& opstream::flush() {
    // A failed sync marks the stream bad, not just failed.
    if (bp && bp->pubsync() == -1)
        setstate(std::ios::badbit);
    return *this;
}

// Writing stops once the stream has failed; a short write by the buffer sets badbit.
void opstream::writeBytes(const void* data, size_t count) {
    if (count == 0)
        return;
    if (!bp || fail())
        return;
    if (bp->sputn(static_cast<const char*>(data), std::streamsize(count)) != std::streamsize(count))
        setstate(std::ios::badbit);
}

void opstream::writeByte(uchar b) { writeBytes(&b, 1); }

void opstream::writeWord(ushort w) {
    // Low byte first, so readWord on the other side gets the same value back.
    uchar b[2] = {uchar(w), uchar(w >> 8)};
    writeBytes(b, 2);
}

void opstream::writeLong(uint32_t l) {
    uchar b[4] = {uchar(l), uchar(l >> 8), uchar(l >> 16), uchar(l >> 24)};
    writeBytes(b, 4);
}

// Null goes out as the length 0xFF. Longer strings are cut to 254 characters so a real length
// never equals that marker; a 300-character string writes 254 and its first 254 characters.
void opstream::writeString(const char* str) {
    if (!str) {
        writeByte(0xFF);
        return;
    }
    size_t len = std::strlen(str);
    if (len > 254)
        len = 254;
    writeByte(uchar(len));
    writeBytes(str, len);
}

void opstream::writeObjectData(TStreamable& obj) {
    // The object gets the next index before its data is written, so any later write of the same
    // pointer, even from inside obj.write, becomes a ptIndexed reference. ipstream appends objects
    // in the same order, which keeps the two index sequences in step.
    objects.emplace(&obj, ushort(objects.size()));
    writeByte('[');
    writeString(obj.streamableName());
    obj.write(*this);
    writeByte(']');
}

void opstream::writeObject(TStreamable* obj) {
    if (!obj) {
        writeByte(ptNull);
        return;
    }
    // A pointer already written is sent as its index alone instead of a second copy.
    auto found = objects.find(obj);
    if (found != objects.end()) {
        writeByte(ptIndexed);
        writeWord(found->second);
        return;
    }
    writeByte(ptObject);
    writeObjectData(*obj);
}

opstream& operator<<(opstream& os, char c) {
    os.writeByte(uchar(c));
    return os;
}
opstream& operator<<(opstream& os, signed char c) {
    os.writeByte(uchar(c));
    return os;
}
opstream& operator<<(opstream& os, uchar c) {
    os.writeByte(c);
    return os;
}
opstream& operator<<(opstream& os, short n) {
    os.writeWord(ushort(n));
    return os;
}
opstream& operator<<(opstream& os, ushort n) {
    os.writeWord(n);
    return os;
}
opstream& operator<<(opstream& os, int n) {
    os.writeLong(uint32_t(n));
    return os;
}
opstream& operator<<(opstream& os, uint n) {
    os.writeLong(n);
    return os;
}
opstream& operator<<(opstream& os, long n) {
    os.writeLong(uint32_t(n));
    return os;
}
opstream& operator<<(opstream& os, ulong n) {
    os.writeLong(uint32_t(n));
    return os;
}
opstream& operator<<(opstream& os, const TPoint& p) { return os << p.x << p.y; }
opstream& operator<<(opstream& os, const TRect& r) { return os << r.a << r.b; }
// The reference form writes the framed object without a tag byte and still registers it for later
// indexed references.
opstream& operator<<(opstream& os, TStreamable& obj) {
    os.writeObjectData(obj);
    return os;
}
opstream& operator<<(opstream& os, TStreamable* obj) {
    os.writeObject(obj);
    return os;
}

// iopstream and the file streams

iopstream::iopstream(std::streambuf* sb) { init(sb); }

iopstream::iopstream() = default;

namespace {
// Every file stream below opens in binary mode, so no newline translation alters the byte format.
std::ios::openmode binary(std::ios::openmode m) { return m | std::ios::binary; }
}

fpstream::fpstream() = default;

fpstream::fpstream(const char* name, std::ios::openmode mode) { open(name, mode); }

void fpstream::open(const char* name, std::ios::openmode mode) {
    // A null name gives no buffer; init then sets badbit when the buffer is null.
    buf = name ? win32::openRegularFileBuffer(name, binary(mode)) : nullptr;
    init(buf.get());
}

void fpstream::close() {
    // The buffer is released and the stream rebound to null, which leaves it bad until the next
    // open.
    buf.reset();
    init(nullptr);
}

ifpstream::ifpstream() = default;

ifpstream::ifpstream(const char* name, std::ios::openmode mode) { open(name, mode); }

void ifpstream::open(const char* name, std::ios::openmode mode) {
    // Input is always added to the mode the caller asks for.
    buf = name ? win32::openRegularFileBuffer(name, binary(mode | std::ios::in)) : nullptr;
    init(buf.get());
}

void ifpstream::close() {
    buf.reset();
    init(nullptr);
}

ofpstream::ofpstream() = default;

ofpstream::ofpstream(const char* name, std::ios::openmode mode) { open(name, mode); }

void ofpstream::open(const char* name, std::ios::openmode mode) {
    // Output is always added to the mode the caller asks for.
    buf = name ? win32::openRegularFileBuffer(name, binary(mode | std::ios::out)) : nullptr;
    init(buf.get());
}

void ofpstream::close() {
    buf.reset();
    init(nullptr);
}
