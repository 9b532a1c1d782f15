/*
 * Offers one function per picture, each painting onto a Painter that the caller has sized and
 * saves afterwards. The functions share no state beyond that canvas, and translucent colours blend
 * with whatever is already on it. Panels, buttons and bars take their measures from the canvas,
 * while the icons use fixed coordinates and need either a canvas of that size or a scaled context.
 * The app icon is put together from the title backdrop, painted on a canvas of its own, and the
 * skull, so changing either one changes it too.
 */
#pragma once

#include "Painter.h"

namespace uigen {

// Frames.cpp
void drawPanel(Painter& p);
void drawPanelInner(Painter& p);
void drawPanelSolid(Painter& p);
void drawFrameToday(Painter& p);
void drawButtonAccent(Painter& p);
void drawButtonAccentDown(Painter& p);
void drawButtonGrey(Painter& p);
void drawButtonGreyDown(Painter& p);
void drawButtonDisabled(Painter& p);
void drawRoundButton(Painter& p);
void drawRoundButtonDown(Painter& p);
void drawBarBack(Painter& p);
void drawBarAccent(Painter& p);
void drawBarRed(Painter& p);
void drawBarGreen(Painter& p);
void drawBarYellow(Painter& p);
void drawBarBlue(Painter& p);
void drawSolidBlack(Painter& p);
void drawWhite(Painter& p);
void drawHalo(Painter& p);
void drawTalkBox(Painter& p);
void drawPortraitFrame(Painter& p);

// Icons.cpp, 48 × 48
void drawIconCoin(Painter& p);
void drawIconDiamond(Painter& p);
void drawIconHeart(Painter& p);
void drawIconFood(Painter& p);
void drawIconClose(Painter& p);
void drawIconBack(Painter& p);
void drawIconPause(Painter& p);
void drawIconPlay(Painter& p);
void drawIconMusic(Painter& p);
void drawIconSlash(Painter& p);
void drawIconSound(Painter& p);
void drawIconFullScreen(Painter& p);
void drawIconJoystick(Painter& p);
void drawIconJoystickFloat(Painter& p);
void drawIconMap(Painter& p);
void drawIconGift(Painter& p);
void drawIconBag(Painter& p);
void drawIconGun(Painter& p);
void drawIconCrate(Painter& p);
void drawIconVideo(Painter& p);
void drawIconGrenade(Painter& p);
void drawIconAmmo(Painter& p);
void drawIconTick(Painter& p);
void drawIconGear(Painter& p);
void drawIconDoor(Painter& p);
void drawIconSkull(Painter& p);
void drawIconStar(Painter& p);
void drawIconPlus(Painter& p);
void drawPointer(Painter& p);

// Scenes.cpp
void drawTitleBackground(Painter& p);
void drawHubBackground(Painter& p);
void drawMapBackground(Painter& p);

// AppIcon.cpp, square: the installed web game's icon at any size
void drawAppIcon(Painter& p);

} // namespace uigen
