// File operations whose semantics differ between Windows and POSIX.
#pragma once

namespace yavos {

// Moves source over target in one step, replacing target when it exists, so that a reader
// sees either the old or the new content and never a half-written file. Both paths are
// narrow texts in the ANSI code page and should lie in the same folder. False when the move
// failed; target is then unchanged and source is left for the caller to remove.
bool ReplaceFileWith(const char* source, const char* target);

}  // namespace yavos
