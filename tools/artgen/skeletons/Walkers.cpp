// The common walkers (jiangshi_01 office worker, jiangshi_03 street clothes) and the faster lean
// zombies (nanguai, nvguai) with their skins skin2 / skin3.
#include "skeletons/Figures.h"
#include "skeletons/Zombie.h"

namespace artgen {

namespace {

// Each name here must match a branch in walkerMotions. A name without one would still create its
// Motion but give it no keys.
const std::vector<std::string> kWalkerAnims = {"idle", "walk", "run", "shoot", "shoot_01", "hit", "death_01", "death_02"};
// The lean zombies add run_1, which shares the run branch and so moves exactly like run, plus
// getting up and a third death.
const std::vector<std::string> kFastAnims = {"idle", "walk", "run", "run_1", "shoot", "shoot_01", "hit", "up", "death_01", "death_02", "death_03"};

// Builds one figure and writes it. The motions come from the "walker" group rather than from
// `name`, so the four figures here share one set of timings. They are keyed once, from the hip
// height of `body`, so a skin must have the same joints as `body` or it would not fit the
// movement.
bool writeWalker(const Context& ctx, const std::string& name, Humanoid& body, const std::vector<std::string>& anims,
                 const std::vector<std::pair<std::string, Humanoid*>>& skins = {}) {
    Rig rig(name);
    body.build(rig);
    body.addWoundBones(rig);
    // The skins are borrowed pointers used only until this function returns, so they can be locals
    // of the caller.
    for (const auto& s : skins) s.second->buildSkin(rig, s.first);
    // The hip height is already scaled: for jiangshi_03 it is 138 * 1.02 = 140.76.
    walkerMotions(rig, "walker", anims, body.j.hip.y);
    return rig.write(ctx.path("enemy"));
}

}  // namespace

// Each block makes one figure. The Humanoid objects stay as named locals until writeWalker
// returns, because dressZombie stores their addresses inside their painters.
bool makeWalkers(const Context& ctx) {
    bool ok = true;
    {
        // Office worker: white shirt gone grey, loose tie, hunched.
        Look L;
        L.skin = hex("#8fa07a");
        L.shirt = hex("#b8b4a4");
        L.sleeve = hex("#b8b4a4");
        L.forearm = hex("#8fa07a");
        L.pants = hex("#3c3e46");
        L.shoe = hex("#1f1c1a");
        L.hair = hex("#2e2620");
        L.seed = 11;
        ZombieStyle s;
        s.tie = hex("#6a2430");
        s.tears = 3;
        s.stains = 4;
        Humanoid body(zombieJoints(1.0, 14), L);
        dressZombie(body, s);
        // The call stands before `&& ok`, so an earlier failure does not skip this figure; it only
        // keeps the final result false.
        ok = writeWalker(ctx, "jiangshi_01", body, kWalkerAnims) && ok;
    }
    {
        // Street clothes: a red hoodie pulled up, jeans, heavier build.
        Look L;
        L.skin = hex("#a0a283");
        // The painted hood takes its colour from the shirt, so changing this recolours both.
        L.shirt = hex("#7a3328");
        L.sleeve = hex("#7a3328");
        L.forearm = hex("#7a3328");
        L.pants = hex("#38506a");
        L.shoe = hex("#d0ccc0");
        // The torso painter halves these: 28 units either side of the hip and 35 either side of
        // the neck.
        L.torsoHip = 56;
        L.torsoChest = 70;
        L.upperArm = 26;
        L.lowerArm = 22;
        L.seed = 23;
        ZombieStyle s;
        s.hood = true;
        s.bald = true;
        s.tears = 2;
        s.stains = 3;
        Humanoid body(zombieJoints(1.02, 20), L);
        dressZombie(body, s);
        ok = writeWalker(ctx, "jiangshi_03", body, kWalkerAnims) && ok;
    }
    {
        // Lean male: long arms, bare ribs, rags. skin2 = grey-blue skin, skin3 = jaundiced in an
        // orange jumpsuit.
        auto lean = [](double k) {
            // The additions below come after scaling, so they are plain units that do not grow
            // with k. At k = 1.04 the front hand goes from x = 128.96 to 162.96.
            Joints j = zombieJoints(k, 24);
            j.handF = {j.handF.x + 34, j.handF.y - 10};
            j.handB = {j.handB.x + 30, j.handB.y - 4};
            // The elbow moves 14 forward while the hand moves 34, so most of the extra reach is in
            // the forearm.
            j.elbowF = {j.elbowF.x + 14, j.elbowF.y - 6};
            j.elbowB = {j.elbowB.x + 12, j.elbowB.y - 2};
            return j;
        };
        Look a;
        a.skin = hex("#7f909a");
        a.shirt = hex("#7f909a");
        a.sleeve = hex("#7f909a");
        a.forearm = hex("#7f909a");
        a.pants = hex("#4a4036");
        a.shoe = hex("#4a4036");
        a.torsoHip = 40;
        a.torsoChest = 52;
        a.upperArm = 18;
        a.lowerArm = 15;
        a.seed = 31;
        ZombieStyle s;
        s.ribs = true;
        s.bald = true;
        // With no tears, the stains take the first values from the dice.
        s.tears = 0;
        s.stains = 3;
        Humanoid body(lean(1.04), a);
        dressZombie(body, s);
        // Copying the look keeps the proportions and the seed, so only the colours set below
        // differ.
        Look b = a;
        b.skin = hex("#b0a45c");
        b.shirt = hex("#c8642a");
        b.sleeve = hex("#c8642a");
        b.forearm = hex("#b0a45c");
        b.pants = hex("#c8642a");
        b.shoe = hex("#2a2622");
        ZombieStyle sb = s;
        // Without ribs the torso is filled with the shirt colour instead of the skin, which is
        // what makes the jumpsuit show.
        sb.ribs = false;
        sb.tears = 3;
        // The same lean(1.04) as the base body, so the shared motions fit this skin too.
        Humanoid skin3(lean(1.04), b);
        dressZombie(skin3, sb);
        Humanoid skin2(lean(1.04), a);
        dressZombie(skin2, s);
        ok = writeWalker(ctx, "nanguai", body, kFastAnims, {{"skin2", &skin2}, {"skin3", &skin3}}) && ok;
    }
    {
        // Lean female: long hair, torn dress. skin2 = pale in a blue dress, skin3 = grey-green in
        // a nurse's white.
        auto lean = [](double k) {
            Joints j = zombieJoints(k, 18);
            j.handF = {j.handF.x + 28, j.handF.y - 6};
            j.handB = {j.handB.x + 24, j.handB.y};
            j.elbowF = {j.elbowF.x + 12, j.elbowF.y - 4};
            j.elbowB = {j.elbowB.x + 10, j.elbowB.y};
            return j;
        };
        Look a;
        a.skin = hex("#b8b2a6");
        a.shirt = hex("#3c4f78");
        // Sleeves, forearms and legs use the skin colour, which leaves the limbs bare around the
        // dress.
        a.sleeve = hex("#b8b2a6");
        a.forearm = hex("#b8b2a6");
        a.pants = hex("#b8b2a6");
        a.shoe = hex("#3a2a2a");
        a.hair = hex("#3a2418");
        a.torsoHip = 38;
        a.torsoChest = 46;
        a.upperArm = 16;
        a.lowerArm = 14;
        a.upperLeg = 22;
        a.lowerLeg = 18;
        a.headW = 40;
        a.seed = 41;
        ZombieStyle s;
        s.longHair = true;
        // The hem points drop to 70 below the hip. Here the hip is at 138 * 0.98 = 135.24, so the
        // hem sits near 65, a little under the knees.
        s.dress = true;
        s.tears = 3;
        s.stains = 3;
        Humanoid body(lean(0.98), a);
        dressZombie(body, s);
        Humanoid skin2(lean(0.98), a);
        dressZombie(skin2, s);
        Look b = a;
        b.skin = hex("#8e9c86");
        b.shirt = hex("#d8d8cc");
        b.sleeve = hex("#8e9c86");
        b.forearm = hex("#8e9c86");
        b.pants = hex("#8e9c86");
        b.hair = hex("#1e1a16");
        Humanoid skin3(lean(0.98), b);
        dressZombie(skin3, s);
        ok = writeWalker(ctx, "nvguai", body, kFastAnims, {{"skin2", &skin2}, {"skin3", &skin3}}) && ok;
    }
    // False if at least one figure failed, though the others were still attempted.
    return ok;
}

}  // namespace artgen
