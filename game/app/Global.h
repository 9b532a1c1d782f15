#pragma once

#include "game/app/Singleton.h"

namespace game {

class InScene;
class CGameLayer;
class GameUILayer;
class OutScene;
class Shake;
class BgLayer;
class PauseLayer;
class HouseLayer;
class GunPacLayer;
class GunShopLayer;
class ResultLayer;
class DeadLayer;
class oneFoLBLayer;
class HugDjLayer;
class LifeLayer;

// How scenes and layers find each other: one entry per kind of live object. Each object stores
// itself in its entry when constructed and empties it when destroyed, so an entry is set exactly
// while such an object exists; every reader tests the entry first. The shake entry is the one
// exception: a Shake empties it when it stops.
//
// Reach it through Singleton<Global>::instance().
class Global {
public:
    InScene* inScene = nullptr;            // battle scene
    CGameLayer* gameLayer = nullptr;       // battle world layer
    GameUILayer* gameUILayer = nullptr;    // battle HUD
    OutScene* outScene = nullptr;          // hub
    Shake* shake = nullptr;                // the most recent screen shake
    BgLayer* bgLayer = nullptr;            // level layer
    PauseLayer* pauseLayer = nullptr;
    HouseLayer* houseLayer = nullptr;
    GunPacLayer* gunPacLayer = nullptr;
    GunShopLayer* gunShopLayer = nullptr;
    ResultLayer* resultLayer = nullptr;
    DeadLayer* deadLayer = nullptr;
    oneFoLBLayer* supplyPackLayer = nullptr;
    HugDjLayer* hugDjLayer = nullptr;      // backpack
    LifeLayer* lifeLayer = nullptr;        // supply shop

    // Empties every entry (a fresh start in tests).
    void clear() { *this = Global(); }
};

} // namespace game
