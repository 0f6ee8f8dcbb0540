#ifndef APPS_SCENE_VIEWER_BACKGROUNDCOLOUR_H
#define APPS_SCENE_VIEWER_BACKGROUNDCOLOUR_H

#include <optional>
#include <string>

// The colour behind the viewer's scene, each channel from 0 to 1: the one
// that --background gives, or the default.
struct BackgroundColour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    // A dark grey, #2e2e2e: black parts, lit by the headlight, stand out
    // from it by some 35 levels a channel, and only the rims of white ones,
    // turned from the light, come near it; it stays below a fifth of full
    // brightness, which still reads as dark beside any part that is lit.
    static BackgroundColour byDefault() { return {46.0f / 255.0f, 46.0f / 255.0f, 46.0f / 255.0f}; }

    // From "#rrggbb" (hexadecimal digits, either case) or one of the names
    // that namedColours() lists (either case); nothing for anything else.
    static std::optional<BackgroundColour> read(const std::string& text);
    // The names, for the usage text: "black, white, ...".
    static std::string namedColours();
};

#endif
