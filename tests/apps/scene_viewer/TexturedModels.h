#ifndef TESTS_APPS_SCENE_VIEWER_TEXTUREDMODELS_H
#define TESTS_APPS_SCENE_VIEWER_TEXTUREDMODELS_H

#include <e2e/Image.h>

#include <string>

// Textured scenes that the viewer's tests write themselves, the same on every
// run: a texture image in two halves of strong colours, the image in the
// file formats Coin's image library reads, and scene files that put it on
// a box, unlit, so that the picture shows the texture's own colours.

// The texture's left and right halves.
constexpr e2e::Rgb textureLeftColour{230, 60, 20};
constexpr e2e::Rgb textureRightColour{30, 90, 230};
e2e::Image textureHalves();

// An RGB PNG file of `image`: no filter, its pixels in stored (uncompressed)
// deflate blocks, which every PNG reader takes.
std::string pngFile(const e2e::Image& image);
// An uncompressed true-colour TGA file of `image`, rows from the top.
std::string tgaFile(const e2e::Image& image);
// Writes `image` to `path` in the format its extension names: .png and .tga
// as above, .jpg through ImageMagick's convert. Throws on another extension
// or a failed write.
void writeImageFile(const e2e::Image& image, const std::string& path);

// A cube of 2 x 2 x 2 with `textureFile` on every face, lit by its base
// colour only: an Inventor file with Texture2, and a VRML 2.0 file with an
// ImageTexture (a VRML shape without a material is unlit).
std::string inventorTexturedCube(const std::string& textureFile);
std::string vrml2TexturedCube(const std::string& textureFile);

// A VRML 2.0 scene of a light grey box in front of a Background of one sky
// colour.
constexpr e2e::Rgb skyColour{51, 153, 76};
std::string vrml2BoxBeforeTheSky();

#endif
