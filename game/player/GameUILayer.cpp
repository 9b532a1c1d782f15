#include "game/player/GameUILayer.h"

#include "game/app/Global.h"

namespace game {

GameUILayer* GameUILayer::create() { return eng::createAutoreleased<GameUILayer>(); }

GameUILayer::GameUILayer() { Singleton<Global>::instance()->gameUILayer = this; }

GameUILayer::~GameUILayer() {
    Global* g = Singleton<Global>::instance();
    if (g->gameUILayer == this) g->gameUILayer = nullptr;
}

bool GameUILayer::init() { return Layer::init(); }

void GameUILayer::update(float) {}

void GameUILayer::releaseJoystick() {}

} // namespace game

namespace game {

void GameUILayer::showGunIcon(int) {}

} // namespace game
