#include "game/world/Shake.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/app/Global.h"

namespace game {

Shake::Shake() { Singleton<Global>::instance()->shake = this; }

// A shake whose target went away before it ended never hears stop(); clearing the entry here
// keeps the battlefield's later shakes working.
Shake::~Shake() {
    Global* g = Singleton<Global>::instance();
    if (g->shake == this) g->shake = nullptr;
}

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    Shake* s = eng::createAutoreleased<Shake>();
    s->setDuration(duration);
    s->strengthX_ = strengthX;
    s->strengthY_ = strengthY;
    return s;
}

void Shake::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    startPos_ = target->position();
}

void Shake::update(float) {
    target_->setPosition(startPos_ + eng::Vec2{eng::fgRangeRand(-strengthX_, strengthX_),
                                               eng::fgRangeRand(-strengthY_, strengthY_)});
}

void Shake::stop() {
    if (target_) target_->setPosition(startPos_);
    ActionInterval::stop();
    // Only the newest shake frees the entry: an older one ending leaves a newer one registered.
    Global* g = Singleton<Global>::instance();
    if (g->shake == this) g->shake = nullptr;
}

} // namespace game
