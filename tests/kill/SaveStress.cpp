// Saves the game's progress over and over as fast as it can, each save a new generation written
// into every value the check reads: the process the kill test shoots at random moments. Saves go
// out in threes without waiting, so the writer commits some of them together, as in play.
//
//   save_stress DIR    prints "saved N" once save N is on the disk
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/data/ProgressStore.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_stress DIR\n");
        return 2;
    }
    if (!game::openProgressStore(argv[1])) return 1;
    int generation = game::progressStore().getInt("s_max_day", 0);
    for (;;) {
        ++generation;
        game::GameMoney.value = generation;
        game::setBase(game::GameMoney);
        game::GameGod.value = generation;
        game::setBase(game::GameGod);
        game::s_LeiNum = generation;
        game::s_max_day = generation;
        for (int& stock : game::s_HargData) stock = generation;
        game::saveGame();
        if (generation % 3 != 0) continue;
        game::finishSaves();
        std::printf("saved %d\n", generation);
        std::fflush(stdout);
    }
}
