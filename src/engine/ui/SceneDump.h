#pragma once
// A plain-text listing of what is shown, for scripts and debugging.
#include <iosfwd>

namespace engine {

// One line per shown scene object (persistent objects first, then the active scene): its path, its rectangle
// on the reference canvas ("x y w h", origin top-left, y down, rounded to whole units) and, when it has a Text,
// the text in double quotes.
void DumpScene(std::ostream& out);

}  // namespace engine
