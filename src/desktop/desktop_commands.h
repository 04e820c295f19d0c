#pragma once
// Pieces of the desktop command dispatch that others call or test.

namespace vintor {

// The About box's text: two centred lines and an empty line between them.
extern const char aboutText[];

} // namespace vintor
