// Disposing of framework objects.
#include "tui/object.h"

void TObject::destroy(TObject* o) {
    if (o) {
        o->shutDown();
        delete o;
    }
}
