/*
 * One table pairs key names with focus commands. bindMenuKeys loads it into the director's focus
 * navigator and menuKeyNames collects its keys, so an entry added there reaches both.
 */
#include "game/app/MenuKeys.h"

#include "engine/scene/Director.h"

#include <utility>

namespace game {

namespace {
using Command = eng::FocusNavigator::Command;
const std::pair<const char*, Command> kMenuKeys[] = {
    {"up", Command::Up},          {"w", Command::Up},          {"pad-up", Command::Up},
    {"down", Command::Down},      {"s", Command::Down},        {"pad-down", Command::Down},
    {"left", Command::Left},      {"a", Command::Left},        {"pad-left", Command::Left},
    {"right", Command::Right},    {"d", Command::Right},       {"pad-right", Command::Right},
    {"return", Command::Press},   {"space", Command::Press},   {"pad-a", Command::Press},
    {"escape", Command::Back},    {"pad-b", Command::Back},    {"pad-back", Command::Back},
};
} // namespace

void bindMenuKeys() {
    eng::FocusNavigator& focus = eng::Director::get().focus();
    // Earlier bindings go first, so a key bound before the call and absent from the table does not
    // linger.
    focus.clearBindings();
    for (const auto& [key, command] : kMenuKeys) focus.bind(key, command);
}

const std::set<std::string>& menuKeyNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (const auto& [key, command] : kMenuKeys) all.insert(key);
        return all;
    }();
    return names;
}

// Compared apart from the table: these are the three names it binds to Command::Back, so a change
// to one needs the other.
bool isBackKey(const std::string& key) { return key == "escape" || key == "pad-b" || key == "pad-back"; }

} // namespace game
