#pragma once
// Objects that can be written to and read from the framework's object streams.

class ipstream;
class opstream;

class TStreamable {
public:
    virtual ~TStreamable() = default;
    // The class name written in front of the object's data.
    virtual const char* streamableName() const = 0;
    // Reads the object's data into this object; returns this object.
    virtual void* read(ipstream& is) = 0;
    virtual void write(opstream& os) = 0;
};

// A class that the stream reader can build by name when it meets an object
// it did not read before (pointer form, see ipstream::readObject).
class TStreamableClass {
public:
    TStreamableClass(const char* aName, TStreamable* (*aBuild)());
    static const TStreamableClass* lookup(const char* aName);

    const char* name;
    TStreamable* (*build)();
    const TStreamableClass* nextClass;
};
