#pragma once

#include "engine/ui/Widget.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>

namespace eng {

// Builds widget trees from layout documents: JSON files of our own widget tree (content/LAYOUTS.md
// describes the format), stored under whatever name the game asks for ("Zom/menu.csb"). Parsed
// documents are cached by file name until `purgeCache`; every load builds a fresh tree.
class LayoutReader {
public:
    static LayoutReader& get();

    // The root widget of `file` (content-relative), autoreleased and not added anywhere, with the
    // document's animations attached. Null if the file is missing, is not valid JSON, or describes
    // something we cannot build; the message (naming the file and the problem) is said and kept.
    Widget* load(const std::string& file);
    // The same from a document in memory; `file` names it in messages.
    Widget* loadFromString(const std::string& document, const std::string& file);

    // Forgets every parsed document (the game frees it when a loading layer or a battle ends).
    void purgeCache() { cache_.clear(); }
    std::size_t cachedDocuments() const { return cache_.size(); }
    bool isCached(const std::string& file) const { return cache_.count(file) != 0; }

    // Why the last failed load failed (empty after a success).
    const std::string& lastError() const { return lastError_; }

private:
    LayoutReader() = default;
    Widget* build(const nlohmann::json& document, const std::string& file);
    Widget* buildChecked(const nlohmann::json& document, const std::string& file);
    Widget* fail(const std::string& file, const std::string& problem);

    std::map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
    std::string lastError_;
};

} // namespace eng
