/*
 * Makes autoreleased scenes whose init() takes the director's design size as content size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setContentSize(Director::kDesignSize);
    return true;
}

} // namespace eng
