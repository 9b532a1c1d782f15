#pragma once

#include "game/app/Global.h"
#include "host/HostBridge.h"

#include <string>
#include <vector>

namespace apptest {

inline const std::string kContent = ZOMBIE_TEST_DATA "/content";

// Marks the registry as having a battle (or a world layer) without building one: the pause and
// the toast only test the entry, never use it.
struct BattleMarker {
    BattleMarker() { game::Singleton<game::Global>::instance()->inScene = reinterpret_cast<game::InScene*>(&token); }
    ~BattleMarker() { game::Singleton<game::Global>::instance()->inScene = nullptr; }
    int token = 0;
};
struct WorldMarker {
    WorldMarker() { game::Singleton<game::Global>::instance()->gameLayer = reinterpret_cast<game::CGameLayer*>(&token); }
    ~WorldMarker() { game::Singleton<game::Global>::instance()->gameLayer = nullptr; }
    int token = 0;
};

// A host that writes down what the game asked of it.
class RecordingHost : public host::HostBridge {
public:
    RecordingHost() { host::setHostBridge(this); }
    ~RecordingHost() override { host::setHostBridge(nullptr); }
    void setSMS(int code) override { requests.push_back(code); }
    void QuitGame(int code) override { quits.push_back(code); }
    std::vector<int> requests;
    std::vector<int> quits;
};

} // namespace apptest
