/*
 * Drives particle emitters through the director and checks what they load, how many particles they
 * hold and where those are drawn. Emitters that have to run are added to a fresh scene and stepped
 * in fixed sixtieths of a second, so counts and lifetimes can be worked out by hand. Loading goes
 * through the director's resources, in some tests with the content root switched to a temporary
 * folder; the root has to be switched back before a fixture is looked up again. Refused files are
 * recognised by a null emitter and by what is written to stderr.
 */
#include "FormatsFixture.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

using eng::ParticleConfig;
using eng::ParticleSystem;

namespace {

// With this fixed step a number of frames turns into seconds by dividing by 60.
constexpr float kFrame = 1.0f / 60.0f;

// A quiet emitter whose particles stand still, for watching where they are drawn.
ParticleConfig stillConfig(int maxParticles, float life) {
    // What is not set here keeps its default. The tests below compare drawn positions exactly, so
    // they depend on those defaults giving no speed and no spread of place.
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.life = life;
    c.startSize = 10;
    return c;
}

// Corners 0 and 2 lie opposite each other, so halfway between them is the centre, whatever the
// quad's size or rotation.
eng::Vec2 quadCentre(const eng::DrawCommand& cmd) {
    return {(cmd.quad[0].x + cmd.quad[2].x) * 0.5f, (cmd.quad[0].y + cmd.quad[2].y) * 0.5f};
}

class ParticleTest : public FormatsTest {
protected:
    // The base fixture is set up first, then an empty scene is made the running one, so that what
    // a test adds to scene_ is reached by the director's tick and draw.
    void SetUp() override {
        FormatsTest::SetUp();
        scene_ = eng::Scene::create();
        eng::Director::get().runWithScene(scene_);
    }
    void run(int frames) {
        // Ticks frame by frame: one long tick of the same total would not pass through the moments
        // in between, where emission stops and particles die.
        for (int i = 0; i < frames; ++i) eng::Director::get().tick(kFrame);
    }
    // Not a counted reference; it is set anew for each test, as each test gets its own fixture
    // object.
    eng::Scene* scene_ = nullptr;
};

// Every float of every live particle, folded into one number.
std::uint64_t stateHash(const ParticleSystem& ps) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        // The bits are folded, not the values, so two runs agree only if their floats are
        // identical to the last bit; even 0 and -0 differ. memcpy reads the bits without breaking
        // the aliasing rules.
        std::memcpy(&bits, &f, sizeof bits);
        // Xor first, then multiply: the result depends on the order of the values as well as on
        // the values, so particles in another order hash differently.
        h = (h ^ bits) * 1099511628211ull;
    };
    for (const auto& p : ps.particles()) {
        // The comma operator runs these calls from left to right, which fixes the folding order.
        // Of the colour, the green channel alone goes in.
        mix(p.pos.x), mix(p.pos.y), mix(p.size), mix(p.rotation), mix(p.color.g), mix(p.timeToLive);
    }
    return h;
}

} // namespace

TEST_F(ParticleTest, ReadsTheEmitterFromItsPlist) {
    ParticleSystem* smoke = ParticleSystem::create("fx/smoke.plist");
    ASSERT_NE(smoke, nullptr);
    const ParticleConfig& c = smoke->config();
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(smoke->totalParticles(), 40);
    // At this rate the emitter just fills up: 20 new particles a second, living 2 s on average,
    // make 40.
    EXPECT_FLOAT_EQ(smoke->emissionRate(), 40 / 2.0f);  // maxParticles / particleLifespan
    EXPECT_EQ(smoke->duration(), ParticleConfig::kDurationInfinity);
    EXPECT_EQ(smoke->blendMode(), eng::BlendMode::Additive);  // blendFuncDestination 1
    EXPECT_EQ(smoke->position(), eng::Vec2(160, 240));          // the designer's source position
    ASSERT_NE(smoke->texture(), nullptr);
    EXPECT_EQ(smoke->texture()->name(), "fx/spark.png");       // beside the plist
    EXPECT_FLOAT_EQ(c.gravity.y, -10);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endSize, 40);

    ParticleSystem* ring = ParticleSystem::create("fx/ring.plist");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->config().mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(ring->blendMode(), eng::BlendMode::Normal);

    const char* broken[] = {"fx/notparticles.plist", "truncated.plist", "fx/absent.plist"};
    for (const char* name : broken) {
        // The text has to be collected before the next capture can start, so each name gets its
        // own capture, with create between the two calls.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParticleSystem::create(name), nullptr) << name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(name), std::string::npos) << name;
    }
}

// Settings are kept per content folder and copied into each emitter: the count is 40 from the
// fixtures, 12 from the temporary folder, and 40 again once the root is back.
TEST_F(ParticleTest, AnEmitterFileIsReadOnceAndAnotherContentFolderHasItsOwn) {
    ParticleSystem* first = ParticleSystem::create("fx/smoke.plist");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->totalParticles(), 40);
    first->setTotalParticles(7);  // tuning one emitter leaves the file's settings alone
    ParticleSystem* second = ParticleSystem::create("fx/smoke.plist");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->totalParticles(), 40);
    ASSERT_NE(second->texture(), nullptr);
    EXPECT_EQ(second->texture()->name(), "fx/spark.png") << "the picture is found again from the file read before";

    // The same name in another content folder, there with other settings.
    const std::string fixtures = eng::Director::get().resources().root();
    std::string text;
    ASSERT_TRUE(eng::Director::get().resources().readFile("fx/smoke.plist", text));
    // 21 is the length of the text taken out: 9 for the opening tag, 2 digits, 10 for the closing
    // tag. The fixture has to contain exactly this text, since replace throws when find has
    // returned npos.
    text.replace(text.find("<integer>40</integer>"), 21, "<integer>12</integer>");
    // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/particles-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    std::filesystem::create_directories(other + "/fx");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before create reads it.
    std::ofstream(other + "/fx/smoke.plist") << text;
    eng::Director::get().resources().setRoot(other);
    testing::internal::CaptureStderr();  // its picture is not there: said, and drawn as squares
    ParticleSystem* elsewhere = ParticleSystem::create("fx/smoke.plist");
    // The text is not looked at; the call is needed to end the capture, because a second one
    // cannot start while this one is open.
    testing::internal::GetCapturedStderr();
    eng::Director::get().resources().setRoot(fixtures);
    ParticleSystem* back = ParticleSystem::create("fx/smoke.plist");
    std::filesystem::remove_all(other);
    // The null checks wait until the root is restored and the folder deleted: ASSERT_NE leaves the
    // test at once and would skip both steps.
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->totalParticles(), 12);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->totalParticles(), 40);
}

TEST_F(ParticleTest, APreloadedEmitterFileIsNotReadAgain) {
    std::string text;
    ASSERT_TRUE(eng::Director::get().resources().readFile("fx/ring.plist", text));
    char pattern[] = "/tmp/particles-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern, fixtures = eng::Director::get().resources().root();
    // The cloud is a copy of ring.plist, which is why Radius mode is expected at the end.
    std::ofstream(folder + "/cloud.plist") << text;
    eng::Director::get().resources().setRoot(folder);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ParticleSystem::preload("cloud.plist"));
    // Deleting the file between preload and create means that create can succeed only from what
    // preload has kept.
    std::filesystem::remove(folder + "/cloud.plist");  // gone from the disk, the cloud still comes
    ParticleSystem* cloud = ParticleSystem::create("cloud.plist");
    EXPECT_FALSE(ParticleSystem::preload("absent.plist"));
    std::string said = testing::internal::GetCapturedStderr();
    eng::Director::get().resources().setRoot(fixtures);
    std::filesystem::remove_all(folder);
    ASSERT_NE(cloud, nullptr) << said;
    EXPECT_EQ(cloud->config().mode, ParticleConfig::Mode::Radius);
    EXPECT_NE(said.find("absent.plist"), std::string::npos) << "a file that cannot be read is said: " << said;
}

// Goes through the ways a picture can be given: embedded alone, embedded beside a picture file
// that exists, embedded but damaged, and embedded but empty.
TEST_F(ParticleTest, EmbeddedPictureIsDecodedAndUsedWhenNoPictureFileIsThere) {
    // embedded.plist names a picture that is not there and carries spark.png gzipped in Base64.
    ParticleSystem* embedded = ParticleSystem::create("fx/embedded.plist");
    ASSERT_NE(embedded, nullptr);
    ASSERT_NE(embedded->texture(), nullptr);
    EXPECT_EQ(embedded->texture()->size(), eng::Size(8, 8));
    std::string fromPlist, fromFile;
    // The decoded picture can be read like a file under its texture's name. Comparing its bytes
    // with spark.png shows that Base64 and gzip were undone without loss.
    ASSERT_TRUE(eng::Director::get().resources().readFile(embedded->texture()->name(), fromPlist));
    ASSERT_TRUE(eng::Director::get().resources().readFile("fx/spark.png", fromFile));
    EXPECT_EQ(fromPlist, fromFile);
    EXPECT_TRUE(eng::Director::get().resources().isMemoryFile(embedded->texture()->name()));

    // A picture file that is there wins over the embedded one.
    std::string text;
    ASSERT_TRUE(eng::Director::get().resources().readFile("fx/embedded.plist", text));
    std::string withFile = text;
    // 17 is the length of the name taken out, embedded_only.png.
    withFile.replace(withFile.find("embedded_only.png"), 17, "spark.png");
    ASSERT_TRUE(eng::Director::get().resources().readFile("fx/spark.png", fromFile));
    // The plist is registered under fx/, and its picture is looked up beside it, so spark.png
    // becomes fx/spark.png.
    eng::Director::get().resources().addMemoryFile("fx/with_file.plist", withFile);
    ParticleSystem* both = ParticleSystem::create("fx/with_file.plist");
    ASSERT_NE(both, nullptr);
    ASSERT_NE(both->texture(), nullptr);
    EXPECT_EQ(both->texture()->name(), "fx/spark.png");

    // A damaged embedded picture is refused naming the file and the key.
    const std::pair<const char*, std::string> damaged[] = {
        {"not Base64", "<string>@@@@</string>"},
        {"not a picture", "<string>aGVsbG8gd29ybGQ=</string>"},
    };
    for (const auto& [what, replacement] : damaged) {
        std::string broken = text;
        auto at = broken.find("<string>H4sI");
        // Replaces the whole element: find gives the start of the closing tag, + 9 takes in the
        // tag itself, and - at turns that end position into a length.
        broken.replace(at, broken.find("</string>", at) + 9 - at, replacement);
        eng::Director::get().resources().addMemoryFile("fx/damaged.plist", broken);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParticleSystem::create("fx/damaged.plist"), nullptr) << what;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("fx/damaged.plist: \"textureImageData\""), std::string::npos) << what << ": " << said;
    }

    // An empty embedded picture is none: the picture file it names is what is missing.
    std::string empty = text;
    auto at = empty.find("<string>H4sI");
    empty.replace(at, empty.find("</string>", at) + 9 - at, "<string></string>");
    eng::Director::get().resources().addMemoryFile("fx/empty_embedded.plist", empty);
    testing::internal::CaptureStderr();
    ParticleSystem* plain = ParticleSystem::create("fx/empty_embedded.plist");
    std::string said = testing::internal::GetCapturedStderr();
    // A missing picture file does not stop the emitter, which is made without a texture; a damaged
    // embedded picture, as above, gives no emitter.
    ASSERT_NE(plain, nullptr) << said;
    EXPECT_EQ(plain->texture(), nullptr);
    EXPECT_NE(said.find("fx/embedded_only.png: No such file"), std::string::npos) << said;
    // The empty key must not be blamed, or the message would send the reader to the wrong place.
    EXPECT_EQ(said.find("textureImageData"), std::string::npos) << said;
}

TEST_F(ParticleTest, ShortBurstWithAutoRemoveIsGoneOnceItsParticlesDie) {
    ParticleSystem* burst = ParticleSystem::createWithConfig(stillConfig(30, 0.25f));
    burst->setDuration(0.5f);
    burst->setAutoRemoveOnFinish(true);
    scene_->addChild(burst);
    // A counted reference keeps the emitter alive after the scene has dropped it, so the last
    // checks can still ask it for its state.
    eng::RefPtr<ParticleSystem> watch = burst;

    run(27);  // 0.45 s: still emitting
    EXPECT_TRUE(watch->isActive());
    EXPECT_GT(watch->particleCount(), 0u);
    EXPECT_EQ(watch->parent(), scene_);

    // 33 frames are 0.55 s. Emission ended at 0.5 s, but a particle born shortly before that lives
    // until nearly 0.75 s.
    run(6);   // past 0.5 s: emission stopped, the last particles live on
    EXPECT_FALSE(watch->isActive());
    EXPECT_GT(watch->particleCount(), 0u);
    EXPECT_EQ(watch->parent(), scene_);

    // 53 frames are about 0.88 s, so the last particle is dead and the emitter has taken itself
    // out of the scene.
    run(20);  // past 0.5 + 0.25 s
    EXPECT_TRUE(watch->isFinished());
    EXPECT_EQ(watch->parent(), nullptr);
    EXPECT_EQ(scene_->childCount(), 0u);
}

TEST_F(ParticleTest, EmitsAtTheRateAndReplaysExactlyFromASeed) {
    auto runWithSeed = [&](long seed, std::size_t& countAtHalfSecond) {
        // Seeding comes before create, so whatever the emitter draws from the generator starts at
        // the same point of the sequence in each run.
        eng::gameRandom().seed48(seed);
        ParticleSystem* smoke = ParticleSystem::create("fx/smoke.plist");
        scene_->addChild(smoke);
        run(30);
        countAtHalfSecond = smoke->particleCount();
        // 30 + 90 frames make 2 s, long enough for some particles to have died and been replaced
        // before the state is hashed.
        run(90);
        std::uint64_t h = stateHash(*smoke);
        // Taken out before the next run: two emitters drawing from the one generator would mix
        // their numbers, and equal seeds would no longer give equal states.
        smoke->removeFromParent();
        return std::make_pair(smoke->particleCount(), h);
    };
    std::size_t halfA = 0, halfB = 0, halfC = 0;
    auto a = runWithSeed(7, halfA);
    auto b = runWithSeed(7, halfB);
    auto c = runWithSeed(8, halfC);
    // 20 a second; none dies before 1.5 s.
    EXPECT_GE(halfA, 9u);
    // 30 frames are 0.5 s, so 10 particles are due. 9 is allowed too, because the summed float
    // time can fall just short of the tenth.
    EXPECT_LE(halfA, 10u);
    EXPECT_EQ(halfA, halfB);
    EXPECT_EQ(a, b);
    // Between different seeds only the hashes have to differ; the counts may well be equal.
    EXPECT_NE(a.second, c.second);
    EXPECT_LE(a.first, 40u);
}

TEST_F(ParticleTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedX;  // where the first particle is drawn after the emitter moved 100 right
    };
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, 200},
        {ParticleSystem::PositionType::Relative, 200},
        {ParticleSystem::PositionType::Grouped, 300},
    };
    for (const Case& c : cases) {
        // The holder stands between scene and emitter, so that a move of the emitter itself and a
        // move of its parent can be tested apart.
        eng::Node* holder = eng::Node::create();
        scene_->addChild(holder);
        ParticleSystem* ps = ParticleSystem::createWithConfig(stillConfig(1, 10));
        ps->setEmissionRate(1000);  // the one particle at once
        ps->setPositionType(c.type);
        ps->setPosition(200, 50);
        holder->addChild(ps);
        // At 1000 a second the first particle is due after 1 ms, well inside the first frame, and
        // maxParticles of 1 keeps it the only one.
        run(2);
        ASSERT_EQ(ps->particleCount(), 1u);
        // No tick follows, so nothing but the position type decides what the move does to the
        // drawn place. Relative particles stay at 200 because they hang on the holder, which has
        // not moved.
        ps->setPosition(300, 50);
        eng::DrawList list;
        eng::Director::get().draw(list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_FLOAT_EQ(quadCentre(list.commands()[0]).x, c.expectedX) << int(c.type);
        EXPECT_FLOAT_EQ(quadCentre(list.commands()[0]).y, 50) << int(c.type);
        // An emitter left in the scene would draw its quad in the next round as well, and the list
        // would hold two commands instead of one.
        holder->removeFromParent();
    }

    // Moving the parent carries relative particles along but leaves free ones in the world.
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Relative}) {
        eng::Node* holder = eng::Node::create();
        scene_->addChild(holder);
        ParticleSystem* ps = ParticleSystem::createWithConfig(stillConfig(1, 10));
        ps->setEmissionRate(1000);  // the one particle at once
        ps->setPositionType(type);
        holder->addChild(ps);
        run(2);
        holder->setPosition(40, 0);
        eng::DrawList list;
        eng::Director::get().draw(list);
        ASSERT_EQ(list.size(), 1u);
        // Emitter and holder both start at x 0. A particle bound to the world therefore stays at
        // 0, and one bound to the holder is drawn at 0 + 40.
        float expected = type == ParticleSystem::PositionType::Free ? 0 : 40;
        EXPECT_FLOAT_EQ(quadCentre(list.commands()[0]).x, expected);
        holder->removeFromParent();
    }
}

TEST_F(ParticleTest, RadiusModeParticlesSpiralFromMaxToMinRadius) {
    ParticleSystem* ring = ParticleSystem::create("fx/ring.plist");
    ring->setPositionType(ParticleSystem::PositionType::Grouped);
    scene_->addChild(ring);
    run(6);
    ASSERT_GT(ring->particleCount(), 0u);
    for (const auto& p : ring->particles()) {
        // The ring's particles live 1 s, so what is missing from timeToLive is the particle's age.
        float lived = 1.0f - p.timeToLive;
        // The radius shrinks evenly from 100 at birth to 20 after 1 s; at an age of 0.05 s it is
        // 100 - 80 * 0.05 = 96.
        EXPECT_NEAR(p.pos.length(), 100 - 80 * lived, 0.01f);
    }
    eng::DrawList list;
    eng::Director::get().draw(list);
    EXPECT_EQ(list.size(), ring->particleCount());
    EXPECT_EQ(list.commands()[0].texture, ring->texture());
}
