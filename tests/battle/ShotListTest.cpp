#include "game/battle/ShotList.h"

#include "game/battle/CGameLayer.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Item : eng::Ref {
    explicit Item(int n) : id(n) {}
    int id;
};

std::vector<int> ids(const game::ShotList<Item>& list) {
    std::vector<int> out;
    for (const auto& item : list) out.push_back(item ? item->id : -1);
    return out;
}

// Shots come at the back and go from anywhere, mostly the front (oldest first) and in runs (a
// volley ending its flight): the list keeps the order a plain list would, lets each go at once,
// and an erase hands back the slot after the erased one.
TEST(ShotList, KeepsOrderAndLetsGoWhateverEndItsErasesComeFrom) {
    game::ShotList<Item> list;
    std::vector<int> model;
    std::vector<Item*> made;
    unsigned seed = 99;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int id = 0;
    for (int round = 0; round < 3000; ++round) {
        unsigned op = next(10);
        if (op < 5 || model.empty()) {
            int count = next(8) == 0 ? 40 : 1;  // now and then a volley
            for (int k = 0; k < count; ++k) {
                Item* item = new Item(id);  // its first reference is the test's, to see the list let go
                made.push_back(item);
                list.push_back(eng::RefPtr<Item>(item));
                model.push_back(id++);
            }
        } else if (op == 5) {
            list.push_back(nullptr);  // an empty slot is a slot like any other
            model.push_back(-1);
        } else {
            std::size_t run = next(4) == 0 ? std::min<std::size_t>(model.size(), 30) : 1;
            bool front = op < 9;
            for (std::size_t k = 0; k < run && !model.empty(); ++k) {
                std::size_t at = front ? std::size_t(next(2)) % model.size() : next(unsigned(model.size()));
                auto after = list.erase(list.begin() + long(at));
                model.erase(model.begin() + long(at));
                ASSERT_EQ(std::size_t(after - list.begin()), at);
                if (at < model.size()) {
                    ASSERT_EQ(*after ? (*after)->id : -1, model[at]) << "round " << round;
                }
            }
        }
        ASSERT_EQ(list.size(), model.size()) << "round " << round;
        ASSERT_EQ(list.empty(), model.empty());
        ASSERT_EQ(ids(list), model) << "round " << round;
    }
    // Every item the list no longer holds has been let go: only the test's own reference is left.
    std::vector<bool> held(std::size_t(id), false);
    for (int n : model)
        if (n >= 0) held[std::size_t(n)] = true;
    for (Item* item : made) {
        EXPECT_EQ(item->referenceCount(), held[std::size_t(item->id)] ? 2u : 1u) << "item " << item->id;
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    for (Item* item : made) {
        EXPECT_EQ(item->referenceCount(), 1u);
        item->release();
    }
}

// A battle object erasing itself or one other while the battle's lists are walked: every object
// still listed when its turn comes is updated once that frame, none twice, and none after it left.
struct Walker : eng::Ref {
    int updates = 0;
    std::function<void()> onUpdate;
    void update(float) {
        ++updates;
        if (onUpdate) onUpdate();
    }
};

template <class Slots>
void walkWhileErasing() {
    Slots list;
    std::vector<eng::RefPtr<Walker>> walkers;
    for (int n = 0; n < 8; ++n) {
        walkers.push_back(eng::RefPtr<Walker>(new Walker));
        walkers.back()->release();  // the vector's reference is the one kept
        list.push_back(walkers.back());
    }
    list.push_back(nullptr);  // an empty slot in the walk
    Walker* w[8];
    for (int n = 0; n < 8; ++n) w[n] = walkers[std::size_t(n)].get();
    auto erase = [&list](Walker* who) { game::CGameLayer::eraseFrom(list, who); };
    w[1]->onUpdate = [&] { erase(w[1]); };  // a shot that hits goes from the list
    w[3]->onUpdate = [&] { erase(w[0]); };  // one before it goes
    w[4]->onUpdate = [&] { erase(w[6]); };  // one after it goes before its turn
    w[7]->onUpdate = [&] { erase(w[7]); };  // the last one goes, before the empty slot
    game::CGameLayer::updateAll(list, 1.0f / 60);
    const int expected[8] = {1, 1, 1, 1, 1, 1, 0, 1};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(w[n]->updates, expected[n]) << "walker " << n;
    EXPECT_EQ(list.size(), 5u);  // 2, 3, 4, 5 and the empty slot
}

TEST(BattleLists, AnObjectLeavingItsListWhileUpdatedPassesOverNoOther) {
    walkWhileErasing<game::ShotList<Walker>>();
    walkWhileErasing<std::vector<eng::RefPtr<Walker>>>();
}

} // namespace
