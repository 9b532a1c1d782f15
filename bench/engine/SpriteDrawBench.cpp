#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace eng;

// Drawing alone, no ticking: `count` sprites with a colour layer among every ten, as a busy street
// of props, pickups and bullets is. Every quad of the frame goes through DrawList::addQuad, so this
// is where a slower vertex path shows (zeroing each command before filling it cost a third once).
static void BM_DrawSprites(benchmark::State& state) {
    Director& d = Director::get();
    d.reset();
    std::string savedRoot = d.resources().root();
    d.resources().setRoot(std::string(ZOMBIE_SOURCE_DIR) + "/content");
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    Texture* picture = d.textureCache().get("ui/panel.png");
    for (int i = 0; i < state.range(0); ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(picture));
        s->setPosition(float(i % 854), float(i % 480));
        scene->addChild(s);
        if (i % 10 == 0) scene->addChild(LayerColor::create({20, 20, 20, 160}, 40, 40));
    }
    d.tick();
    DrawList list;
    for (auto _ : state) {
        list.clear();
        d.draw(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["quads"] = double(list.size());
    d.reset();
    d.resources().setRoot(savedRoot);
}
BENCHMARK(BM_DrawSprites)->Arg(5000)->Unit(benchmark::kMicrosecond);
