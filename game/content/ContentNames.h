// Every name the game asks of its content, in one table: the files it opens, the sheet frames,
// skeleton animations, events, bones and skins it plays, the widgets and layout animations it
// looks up, the sounds, particle files, record-XML fields and level-map values it reads.
//
// The game code spells these names through the constants below, and `zombie-content check`
// walks the table against a content folder with the engine's own readers, so the code and the
// checker cannot disagree about what the content must hold. A screen, enemy or effect written
// later adds its names here first.
#pragma once

#include <string>
#include <vector>

namespace game {
namespace names {

// --- Skeletons read at start-up, by index --------------------------------------------------
// Enemy kinds 0-10 (folder enemy/); kind 10 reads kind 5's files into data of its own.
inline constexpr const char* kEnemySkeletonNames[] = {"jiangshi_01", "monster_02", "jiangshi_02", "mouse",
                                                      "xiaopang",    "nanguai",    "kunv",        "nvguai",
                                                      "boss01",      "jiangshi_03", "nanguai"};
// Prop kinds 0-6 (folder prop/).
inline constexpr const char* kPropSkeletonNames[] = {"Acar",   "lajitong", "luzhang_1",    "luzhang2",
                                                     "shadai", "youtong",  "zhongdianqizi"};
// Interface animations 0-3 (folder cosui/).
inline constexpr const char* kInterfaceSkeletonNames[] = {"louding", "UIact", "mission_act", "bosscoming"};

// The two sheets preloaded into the sprite-frame cache.
inline constexpr const char* kSheetMain = "inFram.plist";
inline constexpr const char* kSheetEffects = "inFram_eff.plist";

// --- The soldier's skeleton (role/zhujiao1, the companion's role/zhujiao2) ------------------
// Formatted with the gun type 0-3 in hand.
inline constexpr const char* kRoleIdle = "idle_%d";
inline constexpr const char* kRoleRun = "run_%d";
inline constexpr const char* kRoleShoot = "shoot_%d";
inline constexpr const char* kRoleReload = "reload_%d";
inline constexpr const char* kRoleDeath = "death";
inline constexpr const char* kRoleDeathDown = "death_1";  // dying while knocked down or grabbed
inline constexpr const char* kRoleRepel = "repel_0";
inline constexpr const char* kRoleUp = "up";
inline constexpr const char* kRoleGrenade = "grenade";
inline constexpr const char* kRoleKick = "chuai";
inline constexpr const char* kRoleHit = "shouji";
inline constexpr const char* kRoleHitRunning = "shouji_01";
// Events.
inline constexpr const char* kRoleEventShoot = "shoot";
inline constexpr const char* kRoleEventGrenade = "shoulei";
inline constexpr const char* kRoleEventMagazine = "sm_reload";
inline constexpr const char* kRoleEventKick = "chuai";
inline constexpr const char* kRoleEventEnd = "end";
// Bones.
inline constexpr const char* kBoneGunTip = "gunTip";
inline constexpr const char* kBoneEject = "ceshi";     // ejection port, and the grenade hand
inline constexpr const char* kBoneMagazine = "danjia";

// --- Enemy skeletons ------------------------------------------------------------------------
// The animation of each action (setEnemyAction); dying picks its own death animation.
inline constexpr const char* kEnemyIdle = "idle";
inline constexpr const char* kEnemyWalk = "walk";       // walking, patrolling and shuffling
inline constexpr const char* kEnemyAttack = "shoot";
inline constexpr const char* kEnemyAttack2 = "shoot_01";
inline constexpr const char* kEnemyRun = "run";
inline constexpr const char* kEnemyLeap = "pu";
inline constexpr const char* kEnemyKicked = "tifei";
inline constexpr const char* kEnemyLying = "idle_1";    // the grabber waiting on the ground
inline constexpr const char* kEnemyDeath = "death";     // the brute's and the boss's
inline constexpr const char* kEnemyDeath1 = "death_01";
inline constexpr const char* kEnemyDeath2 = "death_02";
inline constexpr const char* kEnemyDeath3 = "death_03";
inline constexpr const char* kEnemySkinFast = "skin2";  // kinds 5 and 7
inline constexpr const char* kEnemySkinFast2 = "skin3"; // kind 10
// Events.
inline constexpr const char* kEnemyEventAttack = "attack";
inline constexpr const char* kEnemyEventStomp = "zhen";
inline constexpr const char* kEnemyEventGrab = "push";
inline constexpr const char* kEnemyEventRightFoot = "youjiao";
inline constexpr const char* kEnemyEventLeftFoot = "zuojiao";
inline constexpr const char* kEnemyEventBurst = "blood_0";
// Bones.
inline constexpr const char* kBoneWound = "wound";      // the blood bursts of a dying enemy
inline constexpr const char* kBoneBite = "blood";       // a walker's bite
inline constexpr const char* kBoneCrack = "dilie";      // the brute's floor crack
inline constexpr const char* kBoneMouth = "attack";     // the spitter's spit and breath
inline constexpr const char* kBoneThrowingHand = "arm2_3";
inline constexpr const char* kBoneBossFist = "buf_00";
// The narrowest reach the boss attacks from with its close and long blows, px: its club must come
// down inside the attack box that reach gives.
inline constexpr int kBossCloseReach = 240, kBossLongReach = 440;
inline constexpr float kBossReachHeight = 60;
// The reach box of an attack is its reach scaled by this (the box every behaviour tests).
inline constexpr float kReachBoxScale = 1.2f;
// A blow lands within this many px of the lane at the height of the fist that strikes it.
inline constexpr float kBlowLaneReach = 30;
inline constexpr float kCharacterScale = 0.56f;  // soldier and enemies are drawn at this skeleton scale
// What the enemies leave in the world: blood, gore, cracks, flashes and projectiles (sheet frames).
inline constexpr const char* kFrameHitBlood = "enemy_xue_0.png";   // an enemy struck down
inline constexpr const char* kFrameGore = "zoom_r_%d.png";          // 0-10
inline constexpr const char* kFrameBurst = "boou_0.png";            // the thrower and the boss bursting
inline constexpr const char* kFrameRightFoot = "youjiao.png";
inline constexpr const char* kFrameLeftFoot = "zuojiao.png";
inline constexpr const char* kFrameDust = "yanwu_0.png";
inline constexpr const char* kFramePoisonBlob = "npc_du_0.png";
inline constexpr const char* kFramePoisonBlobPrefix = "npc_du_";  // npc_du_0.png ... npc_du_4.png
inline constexpr const char* kFramePuddlePrefix = "dushui_";      // dushui_0.png ... dushui_4.png
inline constexpr const char* kFrameKnife = "npc_dao.png";
inline constexpr const char* kFrameKnifeMark = "eff_dao.png";
inline constexpr const char* kFramePoisonSplash = "mingzhongd0.png";
inline constexpr const char* kParticlePoisonCloud = "duyan_1.plist";
inline constexpr const char* kSoundGrabberLoop = "sod/kunv_stop.mp3";  // played directly, looping

// --- Prop skeletons ---------------------------------------------------------------------------
inline constexpr const char* kPropIdle = "idle_0%d";    // formatted with the damage stage
inline constexpr const char* kPropHit = "hit_0%d";
inline constexpr const char* kBoneCarFire = "fire_%d";  // the car's three smoke columns, 1-3
inline constexpr const char* kParticleCarSmoke = "heiyan.plist";
// The pieces props throw, formatted with the piece's look.
inline constexpr const char* kFrameGlass = "suipian_%d.png";     // 1-3
inline constexpr const char* kFrameBinHalf = "lajitong_%d.png";  // 0-1
inline constexpr const char* kFramePlank = "wood%d.png";         // 1-3
inline constexpr const char* kFrameStone = "stone%d.png";        // 1-3
inline constexpr const char* kFrameDrumPiece = "npc_tong_%d.png"; // 0-4

// --- Item drops (formatted with the row's icon) ----------------------------------------------
inline constexpr const char* kFrameDropAmmo = "dj_zd_%d.png";
inline constexpr const char* kFrameDropCoins = "dj_money_%d.png";
inline constexpr const char* kFrameDropHealth = "dj_hp_%d.png";
inline constexpr const char* kFrameDropGun = "dj_gun_%d.png";
inline constexpr const char* kFrameDropFood = "hug_%d.png";

// --- Visual effects ------------------------------------------------------------------------
inline constexpr const char* kFrameShell = "danke_%d.png";        // gun type
inline constexpr const char* kFrameMagazine = "danjia_%d.png";    // gun id
inline constexpr const char* kFrameGrenade = "dj_lei_2.png";
inline constexpr const char* kFrameMuzzleFire = "zidan_0%d.png";  // 1-3
inline constexpr const char* kFrameLight = "qiang_guang_8.png";   // muzzle light and blast flashes
inline constexpr const char* kFrameBloodSpurt = "tx_xue_0.png";
inline constexpr const char* kFrameBloodSplash = "eff_xue_%d.png";
inline constexpr const char* kFrameGoreStain = "rou_%d.png";      // 1-3
inline constexpr const char* kFrameTrailPuff = "boou_%d.png";
inline constexpr const char* kFrameBlast = "FXzha___0000.png";
inline constexpr const char* kFrameLargeBlast = "b_baotx_0.png";
inline constexpr const char* kFrameCrack = "tx_dilie.png";
inline constexpr const char* kFrameTwinkle = "eff_djtx.png";
inline constexpr const char* kFrameGoOnArrow = "next_tx_0.png";
inline constexpr const char* kFrameNull = "im_null.png";
inline constexpr const char* kBossBannerAnimation = "bosscoming";

// --- Sounds (gSoundCreat names, played from sod/<name>.mp3) ----------------------------------
inline constexpr const char* kSoundMagazine = "sm_reload_ju";
inline constexpr const char* kSoundReload = "reload_%d";   // gun type
inline constexpr int kReloadSounds = 4;                     // gun types 0-3
inline constexpr const char* kSoundAmbient = "rando_fx%d"; // 1-18
inline constexpr int kAmbientSounds = 18;
inline constexpr const char* kSoundBlast = "sod_ball";
inline constexpr const char* kSoundShell = "zd_shell_0";
inline constexpr const char* kSoundEnemyDeath = "bloater_die";
inline constexpr const char* kSoundSlam = "npc1_zadi";
// Music (gMusicCreat names carry their extension).
inline constexpr const char* kMusicTitle = "loop_bgm.mp3";

// --- Sprite frames of the preloaded sheets -------------------------------------------------
inline constexpr const char* kFrameSpeechBubble = "sp_talk.png";
inline constexpr const char* kFrameBullet = "zidan.png";
inline constexpr const char* kFrameBulletPrefix = "zd_0";      // zd_01.png ... zd_03.png
inline constexpr const char* kFrameStickDisc = "t_d.png";
inline constexpr const char* kFrameStickKnob = "t_u_0.png";
inline constexpr const char* kFrameGunIcon = "dj_gun_%d.png";  // gun id + 1

// --- Layouts (under Zom/) and their widgets -------------------------------------------------
inline constexpr const char* kLayoutTitle = "menu.csb";
inline constexpr const char* kWidgetStart = "menuStar";

inline constexpr const char* kLayoutLoading = "loading.csb";
inline constexpr const char* kWidgetLoadingBar = "ProgressBar_3";
inline constexpr const char* kWidgetLoadingStart = "Button_5";
inline constexpr const char* kWidgetLoadingTip = "Label_ts";

// The question a purchase asks first.
inline constexpr const char* kLayoutConfirm = "confirm.csb";
inline constexpr const char* kWidgetConfirmYes = "Button_yes";
inline constexpr const char* kWidgetConfirmNo = "Button_no";
inline constexpr const char* kWidgetConfirmQuestion = "Label_ask";
inline constexpr const char* kLayoutToast = "tost.csb";
inline constexpr const char* kWidgetToastClose = "Button_27";
inline constexpr const char* kWidgetToastText = "Label_28";

inline constexpr const char* kLayoutQuit = "quit.csb";
inline constexpr const char* kWidgetQuitStay = "Button_stay";
inline constexpr const char* kWidgetQuitConfirm = "Button_quit";

inline constexpr const char* kLayoutCameraBars = "cam.csb";
inline constexpr const char* kWidgetUpperBar = "img_up";
inline constexpr const char* kWidgetLowerBar = "img_down";

inline constexpr const char* kLayoutTalk = "talklayer.csb";
inline constexpr const char* kLayoutHelp = "helplayer.csb";
inline constexpr const char* kWidgetTalkName = "Label_RName";
inline constexpr const char* kWidgetTalkText = "Label_talk";
inline constexpr const char* kWidgetTalkBox = "Button_Talk";
inline constexpr const char* kWidgetTalkHolder = "Button_R_icon";     // first speaker's portrait
inline constexpr const char* kWidgetTalkHolder2 = "Button_R_icon_0";  // second speaker's portrait
inline constexpr const char* kWidgetHelpPointer = "Button_pen";
inline constexpr const char* kTalkGroup = "tk_%d";                    // conversation id
inline constexpr const char* kTalkPortrait = "talk_icon_%d.png";      // in Zom/, by iconId
inline constexpr int kTutorialTalk = 20001;

inline constexpr const char* kLayoutIntro = "loding_cg.csb";
inline constexpr const char* kWidgetIntroCaption = "Label_ts";

inline constexpr const char* kLayoutHud = "gameui.csb";
inline constexpr const char* kWidgetGunPack = "But_Ju";
inline constexpr const char* kWidgetFire = "But_Fire";
inline constexpr const char* kWidgetGrenade = "But_Lei";
inline constexpr const char* kWidgetPause = "but_pause";
inline constexpr const char* kWidgetSupplyPack = "Button_7";
inline constexpr const char* kWidgetBackpack = "Button_Equl";
inline constexpr const char* kWidgetHudSpinner = "Image_24";
inline constexpr const char* kWidgetGrenadeCount = "Label_lei";
inline constexpr const char* kWidgetAmmo = "Label_zidan_0";
inline constexpr const char* kWidgetHealth = "Label_hp";
inline constexpr const char* kWidgetHunger = "Label_hug";
inline constexpr const char* kWidgetHealthBar = "ProgressBar_10";
inline constexpr const char* kWidgetHungerBar = "ProgressBar_11";

// The hub: its top bar, the house, the settings, the level map, the gun shop, the daily rewards.
inline constexpr const char* kLayoutTopBar = "outtopui.csb";
inline constexpr const char* kWidgetHubBack = "Button_18";
inline constexpr const char* kWidgetHubSupplyShop = "Button_23_0_0";
inline constexpr const char* kWidgetHubSupplyShopPlus = "Button_23_0_0_1";
inline constexpr const char* kWidgetHubCoins = "Label_coins_n";
inline constexpr const char* kWidgetHubDiamonds = "Label_diamond_n";
inline constexpr const char* kWidgetHubHealth = "Label_hp5_n";
inline constexpr const char* kWidgetHubHunger = "Label_hp3_n";
inline constexpr const char* kWidgetHubHealthBar = "ProgressBar_11_0_1";
inline constexpr const char* kWidgetHubHungerBar = "ProgressBar_11_0";

inline constexpr const char* kLayoutHouse = "newhouse.csb";
inline constexpr const char* kWidgetHouseSlot1 = "Button_1";
inline constexpr const char* kWidgetHouseSlot2 = "Button_2";
inline constexpr const char* kWidgetHouseMap = "Button_ditu";
inline constexpr const char* kWidgetHouseDaily = "Button_Ever";
inline constexpr const char* kWidgetHouseBackpack = "Button_Equl";
inline constexpr const char* kWidgetHouseAdvert = "Button_14";
inline constexpr const char* kWidgetHouseHalo = "Image_13";
inline constexpr const char* kWidgetHouseSoldierSpot = "Button_18";
inline constexpr const char* kFrameEmpty = "im_null.png";
inline constexpr const char* kGunPicture = "Zom/gun_%d.png";  // gun number

inline constexpr const char* kLayoutSettings = "set.csb";
inline constexpr const char* kWidgetMusic = "Button_music";
inline constexpr const char* kWidgetMusicOff = "Button_music_0";
inline constexpr const char* kWidgetTouch = "Button_touch";
inline constexpr const char* kWidgetTouchFloating = "Button_touch_0";
inline constexpr const char* kWidgetTouchCaption = "Label_touch";
inline constexpr const char* kWidgetSound = "Button_sound";
inline constexpr const char* kWidgetSoundOff = "Button_sound_0";
inline constexpr const char* kWidgetFullScreen = "Button_full";
inline constexpr const char* kWidgetFullScreenOff = "Button_full_0";
inline constexpr const char* kWidgetFullScreenCaption = "Label_full";
inline constexpr const char* kWidgetTitleSettings = "Button_set";  // on the title and in the house
inline constexpr const char* kWidgetSettingsExit = "Button_exit";
inline constexpr const char* kWidgetLanguage = "Button_lang";  // goes round the languages

inline constexpr const char* kLayoutLevelMap = "level.csb";
inline constexpr const char* kWidgetLevelScroll = "ScrollView_74";
inline constexpr const char* kWidgetLevelScrollSpare = "ScrollView_74_0";
inline constexpr const char* kWidgetLevelButton = "Button_sign%d";  // 0-20
inline constexpr const char* kWidgetLevelMarker = "Image_cc_%d";    // 0-20
inline constexpr const char* kWidgetLevelTitle = "Label_%d";        // 0-4
inline constexpr const char* kWidgetLevelNumber = "Label_lv";
inline constexpr const char* kWidgetLevelKind = "Label_kind0";  // the main card's caption
inline constexpr const char* kLevelMapAnimation = "act_3";

inline constexpr const char* kLayoutGunShop = "gunshop.csb";
inline constexpr const char* kWidgetGunShopScroll = "ScrollView_217";
inline constexpr const char* kWidgetGunShopButton = "Button_%d";  // 0-9
inline constexpr const char* kWidgetGunShopPrice = "Label_price%d";    // each card's price, 0-9
inline constexpr const char* kWidgetGunShopCoin = "Image_coin%d";      // shown on a price in coins
inline constexpr const char* kWidgetGunShopDiamond = "Image_god%d";    // shown on a price in diamonds
inline constexpr const char* kFrameEquipped = "gun_zb.png";

inline constexpr const char* kLayoutGunDetail = "gun_detail.csb";
inline constexpr const char* kWidgetGunBuy = "Button_38";
inline constexpr const char* kWidgetGunEquip = "Button_38_0";
inline constexpr const char* kWidgetGunClose = "Button_13";
inline constexpr const char* kWidgetGunPictureSpot = "Image_15";
inline constexpr const char* kWidgetGunName = "Label_39_0";
inline constexpr const char* kWidgetGunCoinIcon = "Image_40_0";
inline constexpr const char* kWidgetGunPrice = "Label_39_1";
inline constexpr const char* kWidgetGunStatBar = "ProgressBar_%d";  // 0-4
inline constexpr const char* kWidgetGunStat = "Label_SX_%d";        // 0-4

inline constexpr const char* kLayoutDailyReward = "reward.csb";
inline constexpr const char* kWidgetDailyClaim = "Button_lingqu";
inline constexpr const char* kWidgetDailyClose = "Button_close";
inline constexpr const char* kWidgetDailyDay = "Button_day%d";    // 0-6
inline constexpr const char* kWidgetDailyCaption = "Label_day_%d"; // 0-6
inline constexpr const char* kWidgetDailyTick = "Image_T_%d";     // 0-6
inline constexpr const char* kWidgetDailyToday = "Image_today";   // the mark on today's tile
inline constexpr const char* kFrameDailyDiamonds = "ever_god.png";
inline constexpr const char* kFrameDailyCoins = "ever_money.png";
// The battle gun pack and the grenade purchase.
inline constexpr const char* kLayoutGunPack = "eq_gun.json";
inline constexpr const char* kWidgetGunPackSlot = "Button_%d";      // slots 0-5
inline constexpr const char* kGunPackOpening = "Animation0";
inline constexpr const char* kGunPackClosing = "Animation1";
inline constexpr const char* kFrameEmptySlot = "kong.png";
inline constexpr const char* kFrameSlotHighlight = "ts_gunui.png";
inline constexpr const char* kLayoutBuyGrenades = "buylei.csb";
inline constexpr const char* kWidgetBuyGrenades = "Button_15";
inline constexpr const char* kWidgetBuyGrenadesClose = "Button_11";
inline constexpr const char* kWidgetBuyGrenadesOffer = "Label_28_0_0";

// The pause, defeat, result and survival-over screens.
inline constexpr const char* kLayoutPause = "pause.csb";
inline constexpr const char* kWidgetPauseLeave = "Button_leave";
inline constexpr const char* kWidgetPauseSettings = "Button_hand";
inline constexpr const char* kWidgetPauseContinue = "Button_continue";
inline constexpr const char* kLayoutDefeat = "fuhuo.csb";
inline constexpr const char* kWidgetGiveUp = "Button_11";
inline constexpr const char* kWidgetReviveForDiamonds = "Button_15";
inline constexpr const char* kWidgetReviveByVideo = "Button_16";
inline constexpr const char* kLayoutVictory = "result.csb";
inline constexpr const char* kLayoutSurrender = "failure.csb";
inline constexpr const char* kWidgetResultClose = "Button_close";
inline constexpr const char* kWidgetDoubleReward = "Button_12";
inline constexpr const char* kWidgetResultCoins = "Label_money";
inline constexpr const char* kWidgetResultDiamonds = "Label_god";
inline constexpr const char* kWidgetSurrenderOn = "Button_31";
inline constexpr const char* kWidgetSurrenderShop = "Button_30";
inline constexpr const char* kLayoutSurvivalOver = "xinjiesuan.csb";
inline constexpr const char* kWidgetSurvivalOverClose = "Button_2";
inline constexpr const char* kWidgetBestRun = "Label_1";
inline constexpr const char* kWidgetBestWealth = "Label_2";
inline constexpr const char* kWidgetThisRun = "Label_3";
inline constexpr const char* kWidgetStoryProgress = "Label_4";

// The backpack, the supply shop and the supply pack.
inline constexpr const char* kLayoutBackpack = "beibao.csb";
inline constexpr const char* kLayoutSupplyShop = "moriheishi.csb";
inline constexpr const char* kWidgetSuppliesClose = "Button_11_0_0";
inline constexpr const char* kWidgetSupplyButton = "Button_%d";     // foods and offers 0-3
inline constexpr const char* kWidgetFoodCount = "Label_%d";         // the backpack's counts 0-3
inline constexpr const char* kLayoutSupplyPack = "bujiLB.csb";
inline constexpr const char* kWidgetSupplyPackWatch = "Button_16_0";
inline constexpr const char* kWidgetSupplyPackClose = "Button_11_0";

// --- Data files (under xml/) ---------------------------------------------------------------
inline constexpr const char* kXmlPub = "pubManager.xml";
inline constexpr const char* kXmlLevels = "loading.xml";
inline constexpr const char* kXmlBranchLevels = "loading_ZhiXian.xml";
inline constexpr const char* kXmlGuns = "gunData.xml";
inline constexpr const char* kXmlDrops = "dj_%d.xml";
inline constexpr const char* kXmlScenery = "bg.xml";
inline constexpr const char* kXmlEnemyStrength = "map.xml";
inline constexpr const char* kXmlDailyRewards = "day7.xml";

// --- Maps ------------------------------------------------------------------------------------
inline constexpr const char* kLevelMap = "tile/map%d.tmx";
inline constexpr const char* kTalkMap = "tile/talk.tmx";

} // namespace names

namespace content {

// What kind of thing a name is, and so which reader looks for it.
enum class Kind {
    File,            // a file under the content root
    SheetFrame,      // a frame of the sprite sheet `file` (.plist)
    Skeleton,        // a Spine skeleton `file` (.json, its .atlas beside it) that must read
    Animation,       // an animation of the skeleton `file`
    Event,           // an event of the skeleton `file`
    AnimationEvent,  // "animation:event": the event is keyed in that animation of `file`
    BlowInReach,     // "animation:event": there, bone `record` of `file` (facing right, at the game's
                     // scale) lies in front of the feet within the box `target` ("ahead,up", px)
    Bone,            // a bone of the skeleton `file`
    Skin,            // a skin of the skeleton `file`
    Widget,          // a widget of the UI layout `file`
    LayoutAnimation, // a named animation of the UI layout `file`
    Sound,           // a sound: `file` is sod/<name>.mp3 and must be an MP3
    Particle,        // a particle file that must parse
    XmlField,        // field `name` of record `record` of the record-XML file `file`
    XmlValue,        // field `name` of record `record` must hold a value `target` allows
    TmxGroup,        // object group `name` of the map `file`
    TmxValue,        // value `name` of every object `record` ("group/object[type=...]") of the map
    TmxReference,    // value `name` of objects `record` must name something `target` holds
    EndMarker,       // a list that ends where `name` is negative: some record of `file` (or
                     // object of the groups `record` of a map) carries a negative `name`
};

const char* kindName(Kind kind);

// One row of the table. `file`, `record`, `name` and `askedBy` may hold %d; a row with a range
// stands for one name per number in it. A sound's `file` holds %s for its name.
struct Required {
    Kind kind;
    const char* file;      // content-relative
    const char* name;
    const char* askedBy;   // who asks, for the reader of a report
    int first = 0;         // range of the %d, inclusive; no range when last < first
    int last = -1;
    // When set, the range ends at first + the value of this pubManager.xml field - 1 (record "0"),
    // so ranges that follow the data (levels, drop groups) stay right when the data changes.
    const char* countField = nullptr;
    const char* record = nullptr;  // XmlField: record key, "*" for every record; Tmx*: objects
    const char* target = nullptr;  // TmxReference: "xml:<file>", "group:<pattern>",
                                   // "talk:<pattern>", "file:<pattern>" or "range:<a>..<b>";
                                   // XmlValue: "range:<a>..<b>" or "in:<a>,<b>,...";
                                   // Widget: the widget type the code asks for ("Text", ...)
    const char* onlyIf = nullptr;  // XmlValue: only records where "field>=n" or "field=text" holds
};

// Names that the data files give: each value of `field` in the records of `xmlFile` (or in the
// objects of the groups `records` of the map `xmlFile`) names a `kind` thing. `file`, `name` and
// `askedBy` are written with "{field}" placeholders, filled from the same record or object
// ({id} is a record's key, {group} an object's group); "null" and empty values name nothing.
struct DataNamed {
    Kind kind;
    const char* xmlFile;   // record-XML file (xml/...) or map (tile/...)
    const char* field;
    const char* file;      // where the named thing must be
    const char* name;      // the name, or empty: the value itself
    const char* askedBy;
    const char* records = "*";     // record key or "*" (record-XML); group pattern (maps)
    const char* onlyIf = nullptr;  // "field=text" or "field>=n": only records where it holds
    int first = 0, last = -1;      // range for a %d in xmlFile
    const char* countField = nullptr;
};

const std::vector<Required>& requiredNames();
const std::vector<DataNamed>& dataNamedNames();

} // namespace content
} // namespace game
