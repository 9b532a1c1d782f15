#include "Inspectors.h"

#include <algorithm>
#include <cctype>

namespace content {

namespace {
// Function-local tables: registrars in other files run during static initialisation, in an
// order nobody chooses, so the tables must exist before the first of them.
std::vector<Inspector>& inspectorTable() {
    static std::vector<Inspector> table;
    return table;
}
std::vector<Command>& commandTable() {
    static std::vector<Command> table;
    return table;
}
} // namespace

void registerInspector(const Inspector& inspector) { inspectorTable().push_back(inspector); }
const std::vector<Inspector>& inspectors() { return inspectorTable(); }

const Inspector* findInspector(const std::string& path, const std::string& text) {
    const Inspector* best = nullptr;
    for (const Inspector& i : inspectorTable()) {
        if (!i.accepts(path, text)) continue;
        // Ties go to the kind first in the alphabet, so the choice never depends on link order.
        if (!best || i.priority > best->priority ||
            (i.priority == best->priority && std::string(i.kind) < best->kind))
            best = &i;
    }
    return best;
}

void registerCommand(const Command& command) { commandTable().push_back(command); }
const std::vector<Command>& commands() { return commandTable(); }

bool hasExtension(const std::string& path, const std::string& ext) {
    if (path.size() < ext.size()) return false;
    return std::equal(ext.rbegin(), ext.rend(), path.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace content
