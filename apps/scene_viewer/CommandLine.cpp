/*
 * Turns the program's arguments into one CommandLine, and builds the text that --help prints.
 * readCommandLine goes through the arguments once, from left to right, sorts them with the help of
 * the name tables at the top, and hands values to small readers that refuse a bad one by returning
 * false or a message. Rules between options are checked only after that pass, so the order in
 * which they were typed does not matter. The first mistake found ends the reading through
 * usageError, which gives back a new CommandLine with the message and nothing of what was read
 * before it.
 */
#include "CommandLine.h"

#include "ReadingMemoryLimit.h"
#include "SceneGraphScreening.h"
#include "SceneNames.h"
#include "SceneScreening.h"
#include "WindowPlacement.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// freeglut's glutInit takes these out of the command line itself.
constexpr std::array<const char*, 2> glutOptionsWithValue = {"-display", "-geometry"};
// These stand alone, so readCommandLine passes over them without skipping a value. A GLUT flag
// left out of this table would be refused as an unknown option.
constexpr std::array<const char*, 5> glutFlags = {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"};
// readCommandLine takes the next argument as the value of each of these, and its last branch for
// them stands for --turntable. A new option needs a branch of its own before that one, or its
// value would be read as a number of pictures.
constexpr std::array<const char*, 4> pictureOptionsWithValue = {"--output", "--size", "--turntable", "--antialias"};
// The look of the window and of the pictures alike.
constexpr std::array<const char*, 1> lookOptionsWithValue = {"--background"};
// readViewOption tells these apart and treats whatever is not --up, --viewpoint or --azimuth as
// --elevation, so a new name needs its own branch there.
constexpr std::array<const char*, 4> viewOptionsWithValue = {"--up", "--azimuth", "--elevation", "--viewpoint"};
// Each of these has its own line in readCommandLine; a name added only here would be accepted and
// set nothing.
constexpr std::array<const char*, 3> viewFlags = {"--fit", "--grid", "--axes"};
// As --up takes them, in the order of UpAxis.
constexpr std::array<const char*, 6> upAxisNames = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};

// Compares the whole argument, letter case included. --size=800x600 therefore matches no name and
// ends as an unknown option: a value has to be an argument of its own. N is deduced, so tables of
// different lengths share this function.
template <std::size_t N>
bool isOneOf(const std::string& argument, const std::array<const char*, N>& names)
{
    for (const char* name : names) {
        if (argument == name) {
            return true;
        }
    }
    return false;
}

// A whole decimal number from `least` to `most`, nothing before or after it.
bool readCount(const std::string& text, int most, int& count, int least = 1)
{
    const char* end = text.data() + text.size();
    int value = 0;
    // from_chars skips no spaces and takes no plus sign, so text with either is refused. A number
    // too large for an int comes back as an error code, not as a wrapped value. read.ptr stops at
    // the first character that is not part of the number: for "12px" it points at the p instead of
    // the end, and the text is refused.
    const auto read = std::from_chars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end || value < least || value > most) {
        return false;
    }
    // Written only after every test has passed, so a refused text leaves the caller's value as it
    // was.
    count = value;
    return true;
}

// WIDTHxHEIGHT, each side a count.
bool readSize(const std::string& text, PictureRequest& picture)
{
    // An empty side is no count.
    const std::size_t cross = text.find('x');
    // "800x600" is cut at index 3 into "800" and "600". Only the first x cuts, so "800x600x2"
    // leaves "600x2" for the height, which readCount refuses. The width is stored before the
    // height is read; a half-read size does no harm, since the caller then answers with a usage
    // error that drops the whole picture request.
    return cross != std::string::npos && readCount(text.substr(0, cross), largestPictureSide, picture.width)
        && readCount(text.substr(cross + 1), largestPictureSide, picture.height);
}

// The words of `text`, split at ", " into lines of at most `width`
// characters, each line after the first indented by `indent` spaces.
std::string wrapped(const std::string& text, std::size_t width, std::size_t indent)
{
    // With width 11 and indent 2, "red, green, blue" puts "red," on the line (4 characters), then
    // "green," since 4 + 1 + 6 is just 11, and breaks before "blue", since 11 + 1 + 4 is 16. The
    // indent is not counted in the width, and neither is whatever the caller has already put
    // before the first word.
    std::string lines;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(", ", start);
        // The comma stays with its word, so that it counts towards the width and ends a broken
        // line; the space after it is dropped here and put back only between words on the same
        // line.
        const std::size_t end = comma == std::string::npos ? text.size() : comma + 1;
        const std::string word = text.substr(start, end - start);
        // Nothing is broken at the start of a line, so a word longer than the width gets a line to
        // itself instead of an empty line before it.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            lines += "\n" + std::string(indent, ' ');
            lineLength = 0;
        } else if (lineLength > 0) {
            lines += ' ';
            ++lineLength;
        }
        lines += word;
        lineLength += word.size();
        start = comma == std::string::npos ? text.size() : comma + 2;
    }
    return lines;
}

// A decimal number of degrees from -most to most, nothing before or after it.
bool readDegrees(const std::string& text, float most, float& degrees)
{
    // strtod would skip leading spaces, and for an empty text it would stop where it began, which
    // is also the end, so that the test below would take it for 0. Both are refused here first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // isfinite is needed beside the range: strtod also reads "nan", and a comparison with NaN is
    // false, so the range test alone would let it through. The test of `end` refuses a number with
    // something after it, such as "45deg".
    if (end != text.c_str() + text.size() || !std::isfinite(value) || std::fabs(value) > most) {
        return false;
    }
    degrees = static_cast<float>(value);
    return true;
}

// +X, -X, ... as upAxisNames has them; a letter without a sign is its plus,
// and a small letter counts as a capital.
bool readUpAxis(const std::string& text, UpAxis& axis)
{
    // "z" becomes "+z", then "+Z", which is at index 4 of upAxisNames. A lone "-" becomes "+-" and
    // matches no name; an empty text fails the length test, which has to come before name[1] is
    // touched.
    std::string name = text.size() == 1 ? "+" + text : text;
    if (name.size() != 2) {
        return false;
    }
    // toupper is defined only for EOF and the values of an unsigned char, so a plain char that is
    // negative has to be converted first.
    name[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    for (std::size_t i = 0; i < upAxisNames.size(); ++i) {
        if (name == upAxisNames[i]) {
            // The index is the enumerator's value, which holds only while upAxisNames keeps the
            // order of UpAxis and that enum counts from 0 without gaps.
            axis = static_cast<UpAxis>(i);
            return true;
        }
    }
    return false;
}

// Reads the value of one of viewOptionsWithValue into `view`; empty, or the
// mistake.
std::string readViewOption(const std::string& option, const std::string& value, ViewOptions& view)
{
    if (option == "--up") {
        // Only a place for readUpAxis to write to: when the text is refused, this starting value
        // never reaches `view`.
        UpAxis axis = UpAxis::plusY;
        if (!readUpAxis(value, axis)) {
            return "--up takes +X, -X, +Y, -Y, +Z or -Z, not " + value;
        }
        view.first.up = axis;
    } else if (option == "--viewpoint") {
        if (value.empty()) {
            return "an empty --viewpoint";
        }
        view.viewpoint = value;
    } else {
        // Azimuth and elevation differ only in their limit and in the field they fill, so they
        // share the reading and the message.
        const bool azimuth = option == "--azimuth";
        const float most = azimuth ? mostAzimuth : mostElevation;
        // The conditional yields the field itself, not a copy, so readDegrees writes straight into
        // the view and leaves it alone when the text is refused.
        if (!readDegrees(value, most, azimuth ? view.first.azimuth : view.first.elevation)) {
            // The limit goes through int because to_string prints a float with six decimals.
            return option + " takes degrees from -" + std::to_string(static_cast<int>(most)) + " to "
                + std::to_string(static_cast<int>(most)) + ", not " + value;
        }
    }
    return "";
}

// Starts from a fresh CommandLine, so the files, picture and view read so far are not passed on
// with the mistake.
CommandLine usageError(const std::string& mistake)
{
    CommandLine line;
    line.action = CommandLine::Action::usageError;
    line.mistake = mistake;
    return line;
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    // Set before the loop so that --size can replace it, whichever place it has among the
    // arguments.
    line.picture.width = defaultWindowPlacement.width;
    line.picture.height = defaultWindowPlacement.height;
    std::vector<std::string> files;
    // The options that make sense only with a picture, or only with something drawn, in the order
    // typed. The checks after the loop name the first of each, since it is not known during the
    // loop whether --output or --info is still to come.
    std::vector<std::string> pictureOptions;
    std::vector<std::string> viewOptions;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" counts as a file name, not as an option. An empty argument goes among the
        // files too, where the last check refuses it with a message that fits, instead of calling
        // it an unknown option.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            files.push_back(argument);
        } else if (argument == "--") {
            // The "--" itself is dropped, but a second one is then a file name like any other
            // argument after the first.
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Leaves at once, without the checks below: whatever follows --help is not looked at,
            // while a mistake before it has already been returned. "--help --bogus" gives the
            // help, "--bogus --help" a usage error.
            line.action = CommandLine::Action::help;
            return line;
        } else if (isOneOf(argument, pictureOptionsWithValue)) {
            if (i + 1 == arguments.size()) {
                return usageError(argument + " needs a value");
            }
            // The next argument is the value whatever it looks like, so "--output --force" names a
            // picture "--force" and does not turn force on. Moving `i` on keeps the loop from
            // reading the value again as a file or an option.
            const std::string& value = arguments[++i];
            if (argument == "--output") {
                if (value.empty()) {
                    return usageError("an empty --output name");
                }
                // --output is not added to pictureOptions, since it is the option the others there
                // depend on. Given twice, the last name counts.
                line.picture.output = value;
            } else if (argument == "--size") {
                if (!readSize(value, line.picture)) {
                    return usageError("--size takes WIDTHxHEIGHT, each from 1 to " + std::to_string(largestPictureSide)
                                      + ", not " + value);
                }
                // Noted only once the value is good, so that a bad size is reported as such and
                // not as a missing --output.
                pictureOptions.push_back(argument);
            } else if (argument == "--antialias") {
                // The lower limit is 0 here instead of readCount's usual 1, because 0 is how
                // antialiasing is turned off.
                if (!readCount(value, mostPictureSamples, line.picture.samples, 0)) {
                    return usageError("--antialias takes a number of samples from 0 to "
                                      + std::to_string(mostPictureSamples) + ", not " + value);
                }
                // The window gets the same number, which is why --antialias is not added to
                // pictureOptions: it is valid without --output.
                line.windowSamples = line.picture.samples;
            } else if (!readCount(value, mostTurntableSteps, line.picture.turntableSteps)) {
                return usageError("--turntable takes a number of pictures from 1 to "
                                  + std::to_string(mostTurntableSteps) + ", not " + value);
            } else {
                pictureOptions.push_back(argument);
            }
        } else if (isOneOf(argument, lookOptionsWithValue)) {
            if (i + 1 == arguments.size()) {
                return usageError(argument + " needs a value");
            }
            const std::string& value = arguments[++i];
            // An empty result means that the value was refused; this is tested right away, so a
            // CommandLine returned for showing has no background only when the option was not
            // given.
            line.background = BackgroundColour::read(value);
            if (!line.background) {
                return usageError("--background takes a colour name or #rrggbb, not " + value);
            }
        } else if (isOneOf(argument, viewOptionsWithValue)) {
            if (i + 1 == arguments.size()) {
                return usageError(argument + " needs a value");
            }
            // The value is taken without looking at its first character, which lets "--up -Z" and
            // "--azimuth -30" work although their values begin like options.
            const std::string mistake = readViewOption(argument, arguments[++i], line.view);
            if (!mistake.empty()) {
                return usageError(mistake);
            }
            viewOptions.push_back(argument);
        } else if (isOneOf(argument, viewFlags)) {
            // This branch runs once for each flag, so every field keeps what it had: after "--fit
            // --grid", the second pass leaves fit true because it was true before, and sets only
            // grid. Plain assignments would undo the earlier flag.
            line.view.first.fit = line.view.first.fit || argument == "--fit";
            line.view.grid = line.view.grid || argument == "--grid";
            line.view.axes = line.view.axes || argument == "--axes";
            viewOptions.push_back(argument);
        } else if (argument == "--force") {
            line.picture.force = true;
            pictureOptions.push_back(argument);
        } else if (argument == "--info") {
            line.info = true;
        } else if (argument == "--watch") {
            line.watch = true;
        } else if (isOneOf(argument, glutOptionsWithValue)) {
            // A missing value is reported here as a usage error, as for the viewer's own options.
            if (i + 1 == arguments.size()) {
                return usageError(argument + " needs a value");
            }
            // Without this step the 640x480 of "-geometry 640x480" would be taken for a scene
            // file. The value itself is not checked.
            ++i;
        } else if (!isOneOf(argument, glutFlags)) {
            // Reached only when no table and no comparison above knows the argument. GLUT's plain
            // flags fail this last test and fall through with nothing done. A file whose name
            // begins with a dash ends here too, unless "--" or a folder such as "./" comes before
            // it.
            return usageError("unknown option " + argument);
        }
    }
    // "--force --size 10x10" without --output is reported as "--force needs --output": only the
    // first of the options is named.
    if (line.picture.output.empty() && !pictureOptions.empty()) {
        return usageError(pictureOptions.front() + " needs --output");
    }
    // --info ends after its line, --watch keeps a window open for good.
    if (!line.picture.output.empty() && (line.info || line.watch)) {
        return usageError(std::string(line.info ? "--info" : "--watch") + " and --output do not go together");
    }
    // --info draws nothing.
    if (line.info && !viewOptions.empty()) {
        // viewOptions holds the view's values and flags alike, so --grid is refused beside --info
        // just as --up is.
        return usageError(viewOptions.front() + " and --info do not go together");
    }
    // Each of the two chooses where the first view starts, --fit whatever Viewpoint the file has
    // and --viewpoint from one of them, so neither could give way without dropping what was asked
    // for.
    if (line.view.first.fit && !line.view.viewpoint.empty()) {
        return usageError("--fit and --viewpoint do not go together");
    }
    // Comes last, so a mistake among the options is reported before an empty file name, wherever
    // that stood.
    for (const std::string& file : files) {
        if (file.empty()) {
            return usageError("an empty file name");
        }
    }
    // The list is handed over only when everything has passed; neither a usage error nor --help
    // carries any files. `files` is not used after the move.
    line.sceneFiles = std::move(files);
    return line;
}

// Limits and defaults that exist as constants are put in from them, so the help follows when they
// change. Numbers typed into the text, such as the window's 640x480+100+100 or the -360 to 360 of
// --azimuth, have to be changed by hand together with the values they describe.
std::string usageText(const std::string& programName)
{
    // Neighbouring literals are joined before any + is applied, and each + needs a std::string on
    // one side, which the first sum with programName provides. Lines are broken by hand and the
    // options' descriptions start after 32 columns, so a longer inserted number lengthens its
    // line. The colour names are wrapped to 43 characters after that indent: they end by column
    // 75, or by 78 on the first line, which has "of " before them.
    return "Usage: " + programName + " [--watch] [FILE...]\n" + "  or:  " + programName + " --info [FILE...]\n"
        + "  or:  " + programName
        + " --output PICTURE [--size WxH] [--antialias N] [--force]\n"
          "                     [--turntable N] [FILE...]\n"
          "The window and the pictures take --background COLOR and --antialias N too.\n"
          "\n"
          "Shows the Inventor or VRML scene in FILE (Inventor ASCII or binary, VRML 1.0\n"
          "or 2.0, also compressed with gzip) in a window titled with the file's name,\n"
          "and lets you look around it, first from its first VRML Viewpoint, if it\n"
          "has one. Without FILE it shows a scene of its own. Lines that lie on a face\n"
          "are drawn over it, whichever comes first in the file; a VRML Shape without\n"
          "a Material is unlit and white, as VRML97 says.\n"
          "Models in other formats show too, read with assimp: STL (ASCII or binary),\n"
          "OBJ with its MTL, PLY (ASCII or binary, with vertex colours), glTF 2.0\n"
          "(.gltf with its .bin and images, .glb, or embedded), 3MF, COLLADA, 3DS and\n"
          "OFF, with their materials, vertex colours, textures (beside the model or\n"
          "inside it), node hierarchy and cameras, which are its Viewpoints. A file\n"
          "is told by its content, else by its extension in any case. Sizes stay in\n"
          "the file's units, its axes as they are. A missing MTL or texture is said\n"
          "in one line, and the model shows without it.\n"
          "Textures from PNG, JPEG, TGA and other image files show. It refuses what\n"
          "would crash or stall it: a scene nested deeper than "
        + std::to_string(deepestNesting)
        + " levels or that\n"
          "contains itself, a name or string longer than "
        + std::to_string(longestName) + " bytes, more than\n" + std::to_string(mostText)
        + " bytes of text to lay out, or a shape with more vertices than the\n"
          "file can hold. Reading and checking FILE may take "
        + std::to_string(defaultReadingMegabytes) + " MB of memory at most;\n" + readingMegabytesVariable
        + " sets another limit, in megabytes.\n"
          "While a large FILE is checked and read, a line on standard error, when\n"
          "that is a terminal, shows how far it has got; the line is gone when the\n"
          "window opens or before the line that says why FILE cannot be read.\n"
          "\n"
          "GLUT's options come before or after FILE: -geometry WxH+X+Y gives the\n"
          "window's size and place (640x480+100+100 by default), -display NAME the X\n"
          "display; -iconic, -direct, -indirect, -gldebug and -sync are GLUT's too.\n"
          "\n"
          "--info prints what FILE holds in one line on standard output and ends,\n"
          "without a window or a display; the i key prints the same line. For example:\n"
          "  car.wrl: 5210 nodes, 100000 triangles, 12 lines, 0 points; size 1200 x\n"
          "  800 x 400, centre (600, 400, 200); 1 camera, 2 viewpoints; 3 textures\n"
          "(one line, always in this order; 1 node, 1 triangle, ... in the singular).\n"
          "Nodes, cameras, VRML Viewpoints and textures count each node once, however\n"
          "often the file uses it (a file of several top-level nodes is read into one\n"
          "Separator, which counts too); triangles, lines and points count what is\n"
          "drawn, every use of a shape. Size and centre are those of the box around\n"
          "everything drawn, in the file's units; \"no bounding box\" when nothing is.\n"
          "\n"
          "--watch shows FILE again, within a second, whenever it or a file it\n"
          "includes changes on disk, saved in place or by renaming a new file over it;\n"
          "for a model, its MTL, buffers (.bin) and textures too.\n"
          "A save that cannot be read leaves the last good scene on screen and says\n"
          "why in one line on standard error. The view stays where you moved it;\n"
          "until you move it, each save is shown from the file's own view.\n"
          "\n"
          "Several files, as in \""
        + programName
        + " a.stl b.obj c.wrl\", are shown\n"
          "together, each file's scene in a Separator of its own, in the order given\n"
          "and in the same coordinates: from the first VRML Viewpoint of any of them,\n"
          "else all of them fitted into the view. The files' own cameras are left\n"
          "out, since each would show its own file alone. The title names them\n"
          "(\"a.stl, b.obj, c.wrl\", or \"a.stl + 2 more\" past "
        + std::to_string(longestNamesTogether)
        + " characters). --info\n"
          "prints one line for each file, in their order, and the i key the lines of\n"
          "those shown. --watch follows every file and shows again only the one that\n"
          "changed. A file that cannot be read says why in its line on standard\n"
          "error, and the others are shown, counted or pictured without it (one bad\n"
          "file among many should not hide the rest); the exit status is 1 then,\n"
          "also once the window is closed, so that a script learns of it. The memory\n"
          "limit for reading holds for all the files together.\n"
          "\n"
          "Mouse (as in Coin's Qt examiner viewer):\n"
          "  left drag                     turn the scene about its focal point; let\n"
          "                                go while moving and it keeps spinning\n"
          "                                until the next click\n"
          "  middle drag, Shift+left drag,\n"
          "  Control+left drag             move the scene with the pointer\n"
          "  wheel                         zoom in (up) and out (down), about 10 %\n"
          "                                a notch at any scale\n"
          "  Control+middle drag,\n"
          "  Control+Shift+left drag       zoom with the pointer: up out, down in\n"
          "  right button                  the menu\n"
          "Draggers and manipulators in the scene take the mouse first.\n"
          "\n"
          "Keys:\n"
          "  s, then a click               seek: fly to the point clicked\n"
          "  h                             back to the home view: the view the scene\n"
          "                                opened with, or the one set since\n"
          "  Shift+H                       make the view shown the home view\n"
          "  v                             view all of the scene\n"
          "  i                             print the line that --info prints\n"
          "  Escape, q                     quit\n"
          "\n"
          "Menu (right button): Save colour image, Save depth image, Save stencil\n"
          "image (numbered .ppm files in the working folder), Save PNG image (the\n"
          "colour image, a numbered .png file), Close window, View all, Home,\n"
          "Set home, Seek, Perspective / orthographic, Draw style, Headlight,\n"
          "Antialiasing (off and on again, in a window with samples), Up axis (+X,\n"
          "-X, +Y, -Y, +Z, -Z: the model stands on it, seen from the front, and that\n"
          "is the home view), Grid, Axes (each on and off), and for a file with\n"
          "several VRML Viewpoints, Viewpoints: jump to the one chosen.\n"
          "Draw style: As is, Hidden line, Wireframe overlay, Wireframe, Points,\n"
          "Bounding box; While moving: as still, or bounding box (a heavy model then\n"
          "turns smoothly).\n"
          "\n"
          "The look, in the window and in pictures alike:\n"
          "  --background COLOR            the colour behind the scene, #rrggbb or one\n"
          "                                of "
        + wrapped(BackgroundColour::namedColours(), 43, 32)
        + ";\n"
          "                                it hides the file's own VRML Background,\n"
          "                                which wins over the default, a dark grey\n"
          "                                (#2e2e2e) on which black and white parts\n"
          "                                both show\n"
          "  --antialias N                 smooth the edges with N samples a pixel, N\n"
          "                                from 0 (off: hard edges) to "
        + std::to_string(mostPictureSamples)
        + ", at most as\n"
          "                                many as the display offers for the window\n"
          "                                and the OpenGL driver for pictures; pictures\n"
          "                                take "
        + std::to_string(defaultPictureSamples)
        + " by default, the window starts without\n"
          "                                (its menu's Antialiasing turns "
        + std::to_string(samplesOfAnAntialiasedWindow)
        + " on)\n"
          "\n"
          "The first view, in the window and in pictures alike:\n"
          "  --up AXIS                     stand the model on AXIS: +X, -X, +Y, -Y, +Z\n"
          "                                or -Z (+Y by default; most CAD exports stand\n"
          "                                on +Z): the first view, View all, Home and a\n"
          "                                turntable keep it up\n"
          "  --azimuth DEG                 go round the up axis by DEG degrees, from\n"
          "                                -360 to 360 (90: the model's right side)\n"
          "  --elevation DEG               tilt the view towards the up axis by DEG\n"
          "                                degrees, from -90 (from below) to 90 (from\n"
          "                                above); both after the file's own view, or\n"
          "                                before the fit\n"
          "  --viewpoint NAME|N            start from the VRML Viewpoint described NAME,\n"
          "                                or else the Nth, counted from 1\n"
          "  --fit                         fit the view to the whole scene from the\n"
          "                                front, whatever camera or Viewpoint the file\n"
          "                                has\n"
          "  --grid                        a grid on the ground, across the up axis at\n"
          "                                the model's foot, spaced to its size\n"
          "  --axes                        the axes in a corner: x red, y green, z blue\n"
          "A fitted view (and View all) fills nine tenths of the picture's limiting\n"
          "side with the model's bounds. When the first view shows none of the scene\n"
          "(a file's camera that looks away), one line on standard error says so.\n"
          "\n"
          "Pictures instead of the window:\n"
          "  --output PICTURE              draw the first view, as the window shows it\n"
          "                                first, into a new PNG file PICTURE and end,\n"
          "                                without a window and without an X display\n"
          "                                (OpenGL through EGL)\n"
          "  --size WIDTHxHEIGHT           the picture's size, each side from 1 to as\n"
          "                                large as the OpenGL driver draws (16384 with\n"
          "                                Mesa's llvmpipe; "
        + std::to_string(defaultWindowPlacement.width) + "x" + std::to_string(defaultWindowPlacement.height)
        + " by default)\n"
          "  --force                       replace pictures that exist: a file, or a\n"
          "                                symbolic link itself; without it, and for a\n"
          "                                folder, a device, a FIFO or a socket, the\n"
          "                                name is left as it is and nothing is written\n"
          "  --turntable N                 N pictures of one full turn of the scene about\n"
          "                                its up axis (--up; without it x, y or z, the\n"
          "                                nearest to the file's own view's up), through\n"
          "                                the middle of the scene's bounds, starting at\n"
          "                                the first view, N from 1 to "
        + std::to_string(mostTurntableSteps)
        + ":\n"
          "                                PICTURE-000.png, PICTURE-001.png, ... (a\n"
          "                                \".png\" at the end of PICTURE left off),\n"
          "                                all of them, or none when one fails\n"
          "\n"
          "Exit status: 0 after --help, after --info's line, when the window is closed\n"
          "(Escape, q, the menu or the window manager) and when every picture is\n"
          "written; 1 when a FILE cannot be read (the others still shown), a picture\n"
          "cannot be written or standard output cannot take what the viewer writes\n"
          "there, with one line on standard error that says why; 2 for a wrong\n"
          "command line, or a "
        + std::string(readingMegabytesVariable) + " that is not a whole\nnumber of megabytes.\n";
}
