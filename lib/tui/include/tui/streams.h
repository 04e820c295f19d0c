#pragma once
// Binary object streams. Numbers are written little-endian at fixed sizes:
// char 1, short 2, int 4, long 4 bytes. Strings are a length byte (0xFF for
// a null string) and that many bytes. An object is written as '[', its
// name as a string, its data and ']'; a pointer as ptNull, ptIndexed with
// the index of an object written before, or ptObject and the object.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <memory>
#include <streambuf>
#include <type_traits>
#include <unordered_map>
#include <vector>
#include "tui/streamable.h"
#include "tui/types.h"

class pstream {
public:
    enum PointerTypes { ptNull, ptIndexed, ptObject };

    explicit pstream(std::streambuf* sb);
    virtual ~pstream() = default;
    pstream(const pstream&) = delete;
    pstream& operator=(const pstream&) = delete;

    std::ios::iostate rdstate() const { return state; }
    bool eof() const { return (state & std::ios::eofbit) != 0; }
    bool fail() const { return (state & (std::ios::failbit | std::ios::badbit)) != 0; }
    bool bad() const { return (state & std::ios::badbit) != 0; }
    bool good() const { return state == std::ios::goodbit; }
    void clear(std::ios::iostate s = std::ios::goodbit) { state = s | (bp ? std::ios::goodbit : std::ios::badbit); }
    explicit operator bool() const { return !fail(); }
    bool operator!() const { return fail(); }
    std::streambuf* rdbuf() const { return bp; }

protected:
    pstream();
    void init(std::streambuf* sb);
    void setstate(std::ios::iostate s) { state |= s; }

    std::streambuf* bp;
    std::ios::iostate state;
};

class ipstream : virtual public pstream {
public:
    explicit ipstream(std::streambuf* sb);

    std::streampos tellg();
    ipstream& seekg(std::streampos pos);
    ipstream& seekg(std::streamoff off, std::ios::seekdir dir);

    uchar readByte();
    void readBytes(void* data, size_t count);
    ushort readWord();
    uint32_t readLong();
    // A new[] string, or 0 for a null string.
    char* readString();
    // The string into buf, cut to maxLen - 1 bytes and terminated; returns buf
    // (0 for a null string, buf then holding "").
    char* readString(char* buf, unsigned maxLen);

    // Reads '[' name data ']' into an existing object; the name is not checked
    // against a registry.
    void readObjectInto(TStreamable& obj);
    // Reads a pointer: ptNull gives 0, ptIndexed an object read before,
    // ptObject a new object of a registered class (0 and failbit if unknown).
    TStreamable* readObject();

protected:
    ipstream();

private:
    std::vector<TStreamable*> objects;
};

ipstream& operator>>(ipstream& is, char& c);
ipstream& operator>>(ipstream& is, signed char& c);
ipstream& operator>>(ipstream& is, uchar& c);
ipstream& operator>>(ipstream& is, short& n);
ipstream& operator>>(ipstream& is, ushort& n);
ipstream& operator>>(ipstream& is, int& n);
ipstream& operator>>(ipstream& is, uint& n);
ipstream& operator>>(ipstream& is, long& n);
ipstream& operator>>(ipstream& is, ulong& n);
ipstream& operator>>(ipstream& is, TPoint& p);
ipstream& operator>>(ipstream& is, TRect& r);
ipstream& operator>>(ipstream& is, TStreamable& obj);
template <class T>
    requires std::is_base_of_v<TStreamable, T>
ipstream& operator>>(ipstream& is, T*& p) {
    TStreamable* o = is.readObject();
    p = dynamic_cast<T*>(o);
    return is;
}

class opstream : virtual public pstream {
public:
    explicit opstream(std::streambuf* sb);

    std::streampos tellp();
    opstream& seekp(std::streampos pos);
    opstream& seekp(std::streamoff off, std::ios::seekdir dir);
    opstream& flush();

    void writeByte(uchar b);
    void writeBytes(const void* data, size_t count);
    void writeWord(ushort w);
    void writeLong(uint32_t l);
    // A null string is written as 0xFF; longer strings are cut to 254 bytes.
    void writeString(const char* str);

    void writeObjectData(TStreamable& obj);   // '[' name data ']'
    void writeObject(TStreamable* obj);       // pointer form

protected:
    opstream();

private:
    std::unordered_map<const TStreamable*, ushort> objects;
};

opstream& operator<<(opstream& os, char c);
opstream& operator<<(opstream& os, signed char c);
opstream& operator<<(opstream& os, uchar c);
opstream& operator<<(opstream& os, short n);
opstream& operator<<(opstream& os, ushort n);
opstream& operator<<(opstream& os, int n);
opstream& operator<<(opstream& os, uint n);
opstream& operator<<(opstream& os, long n);
opstream& operator<<(opstream& os, ulong n);
opstream& operator<<(opstream& os, const TPoint& p);
opstream& operator<<(opstream& os, const TRect& r);
opstream& operator<<(opstream& os, TStreamable& obj);
opstream& operator<<(opstream& os, TStreamable* obj);

class iopstream : public ipstream, public opstream {
public:
    explicit iopstream(std::streambuf* sb);

protected:
    iopstream();
};

// Streams on files, always binary. Only regular files are opened: a FIFO or
// a device is never waited on, and like a file that cannot be opened it
// leaves the stream failed; nothing is thrown.
class fpstream : public iopstream {
public:
    fpstream();
    fpstream(const char* name, std::ios::openmode mode);
    void open(const char* name, std::ios::openmode mode);
    void close();
    bool is_open() const { return buf && buf->is_open(); }
    std::filebuf* rdbuf() { return buf.get(); }   // null while closed

private:
    std::unique_ptr<std::filebuf> buf;
};

class ifpstream : public ipstream {
public:
    ifpstream();
    explicit ifpstream(const char* name, std::ios::openmode mode = std::ios::in);
    void open(const char* name, std::ios::openmode mode = std::ios::in);
    void close();
    bool is_open() const { return buf && buf->is_open(); }

private:
    std::unique_ptr<std::filebuf> buf;
};

class ofpstream : public opstream {
public:
    ofpstream();
    explicit ofpstream(const char* name, std::ios::openmode mode = std::ios::out);
    void open(const char* name, std::ios::openmode mode = std::ios::out);
    void close();
    bool is_open() const { return buf && buf->is_open(); }

private:
    std::unique_ptr<std::filebuf> buf;
};
