#pragma once
// The root of the framework's objects.

class TObject {
public:
    virtual ~TObject() = default;
    // Shuts the object down (a group disposes of its subviews, a view leaves its owner) and
    // deletes it. A null pointer is ignored.
    static void destroy(TObject* o);
    virtual void shutDown() {}
};
