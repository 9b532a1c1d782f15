#pragma once

#include "game/battle/LevelRecords.h"

#include <vector>

namespace game {

// The conversations of "tile/talk.tmx": read from disk at most once per process (per content
// folder), then served from memory to every dialogue and the tutorial.
class TalkFile {
public:
    // The lines of conversation `id`, in playing order (ascending x). False, with nothing in
    // `lines`, when the file or the group "tk_<id>" is missing, or when a line lacks one of its
    // values ("x", "y", "str", "t_name", "iconId"): a conversation missing a value is not played
    // at all, and what is missing is said once, naming the file, group and object.
    static bool readConversation(int id, std::vector<m_Talk>& lines);

    // Forgets what was read, so the next conversation reads the file again (tests that change it).
    static void forget();
    // How many times the file has been read from disk in this process.
    static int reads();
};

// Sorts lines by x, ascending, as the conversations are ordered: each line from the second on is
// compared with every earlier one and the two exchanged whenever the earlier has the greater x.
void sortTalkLines(std::vector<m_Talk>& lines);

} // namespace game
