// zombie-uigen [OUTPUT_DIR [ICON_DIR]]: draws every interface picture into OUTPUT_DIR (default: the
// repository's content/ui) and the browser game's home-screen icons into ICON_DIR (default:
// frontends/web/icons). The output is the same on every run; the PNGs are committed.
#include "Pictures.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// One row of the tables below: a picture is added or resized by editing its row, and drawAll needs
// no change. Rows are aggregate-initialised by position, so the order of the fields here must
// match the order in the tables.
struct Picture {
    // Joined to the output folder with a "/", so it is a bare name, and it must be unique within
    // its table or a later row would write to the same path.
    const char* file;
    int width, height;
    // A plain function pointer: the function gets no size argument, only the Painter already built
    // with this row's width and height. That lets drawAppIcon serve both the 192 and the 512 row.
    void (*draw)(uigen::Painter&);
};

// Panels, buttons and bars are drawn small and 9-sliced by the layouts.
const Picture kPictures[] = {
    {"panel.png", 96, 96, uigen::drawPanel},
    {"panel_inner.png", 64, 64, uigen::drawPanelInner},
    {"panel_solid.png", 96, 96, uigen::drawPanelSolid},
    {"frame_today.png", 64, 64, uigen::drawFrameToday},
    {"btn_accent.png", 96, 64, uigen::drawButtonAccent},
    {"btn_accent_down.png", 96, 64, uigen::drawButtonAccentDown},
    {"btn_grey.png", 96, 64, uigen::drawButtonGrey},
    {"btn_grey_down.png", 96, 64, uigen::drawButtonGreyDown},
    {"btn_disabled.png", 96, 64, uigen::drawButtonDisabled},
    {"btn_round.png", 72, 72, uigen::drawRoundButton},
    {"btn_round_down.png", 72, 72, uigen::drawRoundButtonDown},
    {"bar_back.png", 64, 22, uigen::drawBarBack},
    {"bar_accent.png", 64, 22, uigen::drawBarAccent},
    {"bar_red.png", 64, 22, uigen::drawBarRed},
    {"bar_green.png", 64, 22, uigen::drawBarGreen},
    {"bar_yellow.png", 64, 22, uigen::drawBarYellow},
    {"bar_blue.png", 64, 22, uigen::drawBarBlue},
    {"black.png", 8, 8, uigen::drawSolidBlack},
    {"white.png", 8, 8, uigen::drawWhite},
    {"halo.png", 160, 160, uigen::drawHalo},
    {"talk_box.png", 128, 96, uigen::drawTalkBox},
    {"portrait_frame.png", 120, 120, uigen::drawPortraitFrame},
    {"icon_coin.png", 48, 48, uigen::drawIconCoin},
    {"icon_diamond.png", 48, 48, uigen::drawIconDiamond},
    {"icon_heart.png", 48, 48, uigen::drawIconHeart},
    {"icon_food.png", 48, 48, uigen::drawIconFood},
    {"icon_close.png", 48, 48, uigen::drawIconClose},
    {"icon_back.png", 48, 48, uigen::drawIconBack},
    {"icon_pause.png", 48, 48, uigen::drawIconPause},
    {"icon_play.png", 48, 48, uigen::drawIconPlay},
    {"icon_music.png", 48, 48, uigen::drawIconMusic},
    {"icon_slash.png", 48, 48, uigen::drawIconSlash},
    {"icon_sound.png", 48, 48, uigen::drawIconSound},
    {"icon_fullscreen.png", 48, 48, uigen::drawIconFullScreen},
    {"icon_joystick.png", 48, 48, uigen::drawIconJoystick},
    {"icon_joystick_float.png", 48, 48, uigen::drawIconJoystickFloat},
    {"icon_map.png", 48, 48, uigen::drawIconMap},
    {"icon_gift.png", 48, 48, uigen::drawIconGift},
    {"icon_bag.png", 48, 48, uigen::drawIconBag},
    {"icon_gun.png", 48, 48, uigen::drawIconGun},
    {"icon_crate.png", 48, 48, uigen::drawIconCrate},
    {"icon_video.png", 48, 48, uigen::drawIconVideo},
    {"icon_grenade.png", 48, 48, uigen::drawIconGrenade},
    {"icon_ammo.png", 48, 48, uigen::drawIconAmmo},
    {"icon_tick.png", 48, 48, uigen::drawIconTick},
    {"icon_gear.png", 48, 48, uigen::drawIconGear},
    {"icon_door.png", 48, 48, uigen::drawIconDoor},
    {"icon_skull.png", 48, 48, uigen::drawIconSkull},
    {"icon_star.png", 48, 48, uigen::drawIconStar},
    {"icon_plus.png", 48, 48, uigen::drawIconPlus},
    {"pointer.png", 64, 64, uigen::drawPointer},
    {"bg_title.png", 854, 480, uigen::drawTitleBackground},
    {"bg_hub.png", 854, 480, uigen::drawHubBackground},
    {"bg_map.png", 1440, 480, uigen::drawMapBackground},
};

// The sizes an installable web app must offer.
const Picture kIcons[] = {
    {"icon-192.png", 192, 192, uigen::drawAppIcon},
    {"icon-512.png", 512, 512, uigen::drawAppIcon},
};

// Draws each picture into `dir`; the number that could not be written.
template <std::size_t N>
int drawAll(const Picture (&pictures)[N], const std::string& dir) {
    // The result is ignored because the folder normally exists on a second run, and mkdir then
    // fails harmlessly. It makes one level only: for "a/b", "a" must already exist.
    mkdir(dir.c_str(), 0755);
    int failures = 0;
    for (const Picture& pic : pictures) {
        // A new Painter for each row, so nothing drawn for one picture carries over into the next.
        uigen::Painter painter(pic.width, pic.height);
        pic.draw(painter);
        // A failed save is counted and the loop goes on, so one bad file does not stop the rest
        // from being written.
        if (!painter.save(dir + "/" + pic.file)) ++failures;
    }
    // N is the table's length, deduced from the array reference, and failures cannot exceed it, so
    // the unsigned subtraction never wraps. With the two icons and one failure it prints 1.
    std::printf("zombie-uigen: %zu pictures in %s\n", N - failures, dir.c_str());
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 || (argc >= 2 && argv[1][0] == '-') || (argc == 3 && argv[2][0] == '-')) {
        // An option is never a folder: "--help" must not become a folder of pictures.
        std::fprintf(stderr, "usage: zombie-uigen [OUTPUT_DIR [ICON_DIR]]   (default: the repository's "
                             "content/ui and frontends/web/icons)\n");
        // Only a lone "--help" counts as success; another option, a third argument or "--help"
        // beside a folder gives 2, which keeps bad usage apart from the 1 for failed writes.
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    // The default must become a std::string before "/ui" can be appended; that also makes the
    // whole conditional a std::string. Giving only OUTPUT_DIR leaves the icons going to their
    // default folder.
    std::string out = argc > 1 ? argv[1] : std::string(ZOMBIE_CONTENT_DIR) + "/ui";
    std::string icons = argc > 2 ? argv[2] : std::string(ZOMBIE_WEB_ICON_DIR);
    // Both tables are drawn even if one has failures. C++ does not fix which call runs first, so
    // neither may depend on the other.
    int failures = drawAll(kPictures, out) + drawAll(kIcons, icons);
    // The count is reduced to 0 or 1 because POSIX keeps only the low 8 bits of an exit status:
    // 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
