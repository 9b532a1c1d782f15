// One content family of the generator: a function that writes its files under the content root.
#pragma once

#include <string>

namespace artgen {

struct Context {
    std::string content;  // the content root, e.g. "content"
    // content + "/" + relative
    std::string path(const std::string& relative) const { return content.empty() ? relative : content + "/" + relative; }
};

// Returns false when something could not be made; the generator then exits with an error.
using Family = bool (*)(const Context&);

}  // namespace artgen
