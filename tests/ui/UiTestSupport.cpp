/*
 * Brackets each UI test by swapping the shared director's resource root and putting the saved one
 * back, and purges the layout cache on both sides.
 */
#include "UiTestSupport.h"

#include "engine/ui/LayoutReader.h"

void UiTest::SetUp() {
    eng::Director& d = eng::Director::get();
    d.reset();
    savedRoot = d.resources().root();
    d.resources().setRoot(std::string(ZOMBIE_SOURCE_DIR) + "/content");
    eng::LayoutReader::get().purgeCache();
    scene = eng::Scene::create();
    d.runWithScene(scene);
}

void UiTest::TearDown() {
    eng::Director& d = eng::Director::get();
    d.reset();
    d.resources().setRoot(savedRoot);
    eng::LayoutReader::get().purgeCache();
}
