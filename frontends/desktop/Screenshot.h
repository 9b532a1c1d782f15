#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

// Saves what `renderer` has drawn so far (before it is presented) as a PNG. False with the reason
// in `error` if the pixels cannot be read or the file cannot be written.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

// Draws the director's running scene once at the design size on a software renderer over an
// offscreen surface, with no window and no display, and saves it as a PNG: how the headless
// simulator takes screenshots.
bool saveOffscreenScreenshot(const std::string& path, std::string& error);

} // namespace desktop
