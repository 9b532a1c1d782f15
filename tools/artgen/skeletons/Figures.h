// The skeleton builders of the "skeletons" family, one per figure file.
#pragma once

#include "Family.h"

namespace artgen {

bool makeSoldier(const Context& ctx, int number);  // role/zhujiao<number>
bool makeWalkers(const Context& ctx);              // jiangshi_01, jiangshi_03, nanguai, nvguai
bool makeSpitter(const Context& ctx);              // jiangshi_02
bool makeBrute(const Context& ctx);                // monster_02
bool makeRat(const Context& ctx);                  // mouse
bool makeThrower(const Context& ctx);              // xiaopang
bool makeGrabber(const Context& ctx);              // kunv
bool makeBoss(const Context& ctx);                 // boss01

}  // namespace artgen
