#pragma once

namespace game {

// Start-up load, once before the first scene: the data tables from the record-XML files, then the
// saved progress over their defaults, then the once-a-day bookkeeping (which saves).
void InitGame();

// The table part alone (no saved progress read or written): what the start-up benchmark measures.
void loadGameTables();

} // namespace game
