// The content checker: walks the table of names the game asks for (game/content/ContentNames.h)
// against a content folder, reading each file with the engine's own readers.
#pragma once

#include <ostream>
#include <string>

namespace content {

struct CheckResult {
    int checked = 0;  // names looked for
    int missing = 0;  // names not found (or found in a file that cannot be read)
};

// Checks the content folder `dir` (it becomes the engine's content root). Every missing name is
// written to `out` as one line naming the file it should be in, the name and who asks for it;
// a summary line follows.
CheckResult checkContent(const std::string& dir, std::ostream& out);

} // namespace content
