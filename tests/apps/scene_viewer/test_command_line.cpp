/*
 * Checks readCommandLine, which turns the arguments after the program's name into a CommandLine,
 * and usageText, which explains them. Each group of options has a row type, a table and a
 * parameterised test that reads the row's arguments and compares the fields the group is about.
 * Where a row type gives its fields defaults, these are the values expected when an option is not
 * typed, so a row spells out just what its arguments change. Mistakes are compared word for word,
 * while the usage text is searched for fragments.
 */
#include "CommandLine.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

// The rows are aggregates: the first value is the name in the base, the others follow in the order
// of the fields. A field put in the middle would shift the values of the rows already written.
struct CommandLineCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    Action action;
    // Empty after --help and after a mistake too, even when file names were typed before it.
    std::vector<std::string> sceneFiles;
    // Empty when there is no mistake, and also when --help makes it not matter.
    std::string mistake;
};

// A mistake does not end the reading at once: in "a.iv", "", "-h" the empty name comes first, and
// the -h after it still wins and leaves no mistake. An option of GLUT's that takes a value takes
// the next argument with it, so 300x200+0+0 does not become a scene file. After "--" each argument
// is a file name, even -h or --info. The same name typed twice stays twice.
const CommandLineCase commandLineCases[] = {
    {"nothing", {}, Action::show, {}, ""},
    {"one_file", {"model.iv"}, Action::show, {"model.iv"}, ""},
    {"a_path", {"models/car.wrl.gz"}, Action::show, {"models/car.wrl.gz"}, ""},
    {"help", {"--help"}, Action::help, {}, ""},
    {"h", {"-h"}, Action::help, {}, ""},
    {"help_after_a_file", {"model.iv", "--help"}, Action::help, {}, ""},
    {"help_wins_over_a_mistake", {"a.iv", "", "-h"}, Action::help, {}, ""},
    {"unknown_option", {"-x"}, Action::usageError, {}, "unknown option -x"},
    {"unknown_long_option", {"--fast", "model.iv"}, Action::usageError, {}, "unknown option --fast"},
    {"empty_name", {""}, Action::usageError, {}, "an empty file name"},
    // GLUT's options go to glutInit, with their values.
    {"glut_display", {"-display", ":3", "model.iv"}, Action::show, {"model.iv"}, ""},
    {"glut_geometry", {"model.iv", "-geometry", "300x200+0+0"}, Action::show, {"model.iv"}, ""},
    {"glut_flags", {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"}, Action::show, {}, ""},
    {"glut_option_without_value", {"model.iv", "-display"}, Action::usageError, {}, "-display needs a value"},
    {"file_named_like_an_option", {"--", "-h"}, Action::show, {"-h"}, ""},
    // Several files, in the order typed, options and GLUT's among them.
    {"three_files", {"a.stl", "b.obj", "c.wrl"}, Action::show, {"a.stl", "b.obj", "c.wrl"}, ""},
    {"files_among_options",
     {"a.iv", "--watch", "b.iv", "-geometry", "300x200+0+0", "c.iv"},
     Action::show,
     {"a.iv", "b.iv", "c.iv"},
     ""},
    {"the_same_file_twice", {"a.iv", "a.iv"}, Action::show, {"a.iv", "a.iv"}, ""},
    {"two_files_after_the_end_of_options",
     {"a.iv", "--", "--info", "b.iv"},
     Action::show,
     {"a.iv", "--info", "b.iv"},
     ""},
    {"an_empty_name_among_files", {"a.iv", "", "b.iv"}, Action::usageError, {}, "an empty file name"},
};

class SceneViewerCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(SceneViewerCommandLine, SaysWhatToDo)
{
    const CommandLineCase& row = GetParam();
    const CommandLine line = readCommandLine(row.arguments);
    // EXPECT and not ASSERT, so a failing row shows the action, the files and the mistake
    // together.
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.sceneFiles, row.sceneFiles);
    EXPECT_EQ(line.mistake, row.mistake);
}

// Googletest wants the names of a suite's tests to be unique and made of letters, digits and
// underscores, which the rows' names have to keep to.
INSTANTIATE_TEST_SUITE_P(Table, SceneViewerCommandLine, testing::ValuesIn(commandLineCases), e2e::RowName());

// What the picture options ask for; a mistake makes a usage error.
struct PictureCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    // When not empty, a usage error is expected and the fields below are not compared.
    std::string mistake;
    std::string output = "";
    // The size of a picture when --size is not given.
    int width = 640;
    int height = 480;
    bool force = false;
    // 0 means that --turntable was not given; as a typed value 0 is refused.
    int turntableSteps = 0;
    // Unlike the turntable's steps, 0 can be typed here, and asks for no antialiasing.
    int samples = 4;
};

// Limits are tried on both sides: 65536 pixels, 3600 pictures and 64 samples pass, while 65537,
// 3601 and 65 do not. A size is digits, a small x and digits with nothing before, between or
// after, so +640x480 and 640x480px are refused. The number of twenty nines is larger than 64 bits
// can hold and must be refused, not wrapped round into the range. --size may come before the
// --output it needs, so that need can be judged only after the last argument.
const PictureCase pictureCases[] = {
    {"no_picture", {"model.iv"}, ""},
    {"output", {"--output", "shot.png", "model.iv"}, "", "shot.png"},
    {"output_after_the_file", {"model.iv", "--output", "shot.png"}, "", "shot.png"},
    {"output_between_files", {"a.iv", "--output", "shot.png", "b.iv"}, "", "shot.png"},
    {"size", {"--size", "800x600", "--output", "shot.png"}, "", "shot.png", 800, 600},
    // The driver's own limit is checked once there is a context.
    {"largest_size", {"--output", "s.png", "--size", "65536x1"}, "", "s.png", 65536, 1},
    {"force", {"--output", "shot.png", "--force"}, "", "shot.png", 640, 480, true},
    {"turntable", {"--output", "spin", "--turntable", "36"}, "", "spin", 640, 480, false, 36},
    {"most_steps", {"--output", "spin", "--turntable", "3600", "--force"}, "", "spin", 640, 480, true, 3600},
    {"no_antialiasing", {"--output", "s.png", "--antialias", "0"}, "", "s.png", 640, 480, false, 0, 0},
    {"most_samples", {"--antialias", "64", "--output", "s.png"}, "", "s.png", 640, 480, false, 0, 64},
    {"too_many_samples",
     {"--output", "s.png", "--antialias", "65"},
     "--antialias takes a number of samples from 0 to 64, not 65"},
    {"negative_samples",
     {"--output", "s.png", "--antialias", "-1"},
     "--antialias takes a number of samples from 0 to 64, not -1"},
    {"antialias_without_a_value", {"--output", "s.png", "--antialias"}, "--antialias needs a value"},
    {"output_without_a_name", {"model.iv", "--output"}, "--output needs a value"},
    {"output_and_info", {"--info", "--output", "shot.png", "model.iv"}, "--info and --output do not go together"},
    {"output_and_watch", {"--output", "shot.png", "--watch", "model.iv"}, "--watch and --output do not go together"},
    {"empty_output_name", {"--output", ""}, "an empty --output name"},
    {"size_without_output", {"--size", "800x600", "model.iv"}, "--size needs --output"},
    {"force_without_output", {"--force"}, "--force needs --output"},
    {"turntable_without_output", {"--turntable", "4"}, "--turntable needs --output"},
    {"size_without_a_value", {"--output", "s.png", "--size"}, "--size needs a value"},
    {"zero_width",
     {"--output", "s.png", "--size", "0x600"},
     "--size takes WIDTHxHEIGHT, each from 1 to 65536, not 0x600"},
    {"too_high",
     {"--output", "s.png", "--size", "640x65537"},
     "--size takes WIDTHxHEIGHT, each from 1 to 65536, not 640x65537"},
    {"negative",
     {"--output", "s.png", "--size", "-640x480"},
     "--size takes WIDTHxHEIGHT, each from 1 to 65536, not -640x480"},
    {"plus_sign",
     {"--output", "s.png", "--size", "+640x480"},
     "--size takes WIDTHxHEIGHT, each from 1 to 65536, not +640x480"},
    {"one_side", {"--output", "s.png", "--size", "640"}, "--size takes WIDTHxHEIGHT, each from 1 to 65536, not 640"},
    {"no_height", {"--output", "s.png", "--size", "640x"}, "--size takes WIDTHxHEIGHT, each from 1 to 65536, not 640x"},
    {"capital_x",
     {"--output", "s.png", "--size", "640X480"},
     "--size takes WIDTHxHEIGHT, each from 1 to 65536, not 640X480"},
    {"trailing_text",
     {"--output", "s.png", "--size", "640x480px"},
     "--size takes WIDTHxHEIGHT, each from 1 to 65536, not 640x480px"},
    {"huge_number",
     {"--output", "s.png", "--size", "99999999999999999999x480"},
     "--size takes WIDTHxHEIGHT, each from 1 to 65536, not 99999999999999999999x480"},
    {"no_steps",
     {"--output", "spin", "--turntable", "0"},
     "--turntable takes a number of pictures from 1 to 3600, not 0"},
    {"too_many_steps",
     {"--output", "spin", "--turntable", "3601"},
     "--turntable takes a number of pictures from 1 to 3600, not 3601"},
    {"steps_not_a_number",
     {"--output", "spin", "--turntable", "ten"},
     "--turntable takes a number of pictures from 1 to 3600, not ten"},
};

class SceneViewerPictureOptions : public testing::TestWithParam<PictureCase> {};

TEST_P(SceneViewerPictureOptions, AskForThePictures)
{
    const PictureCase& row = GetParam();
    const CommandLine line = readCommandLine(row.arguments);
    // The action follows from the mistake, so the rows need no column for it.
    EXPECT_EQ(line.action, row.mistake.empty() ? Action::show : Action::usageError);
    EXPECT_EQ(line.mistake, row.mistake);
    // What the picture's fields hold after a mistake is left open.
    if (row.mistake.empty()) {
        EXPECT_EQ(line.picture.output, row.output);
        EXPECT_EQ(line.picture.width, row.width);
        EXPECT_EQ(line.picture.height, row.height);
        EXPECT_EQ(line.picture.force, row.force);
        EXPECT_EQ(line.picture.turntableSteps, row.turntableSteps);
        EXPECT_EQ(line.picture.samples, row.samples);
    }
}

// The options of the window's and the pictures' look; a mistake makes a usage
// error.
struct LookOptionsCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    // When not empty, the test compares this and nothing else.
    std::string mistake;
    // The background's channels in 255ths; none for no --background.
    std::vector<int> background = {};
    // The window and the pictures have a default each, but one --antialias sets both: "2" expects
    // 2 here and 2 below.
    int windowSamples = defaultWindowSamples;
    int pictureSamples = defaultPictureSamples;
};

// #FF8000 is read in pairs of digits: FF is 255, 80 is 128 and 00 is 0, in either case of letters.
// #-ff800 has the right length, but its first pair is "-f", which a lenient number reader could
// take for a negative number. An empty value is quoted like the others, so its message ends in
// "not " with the space. Of two backgrounds the later counts: red and then navy gives 0, 0, 128.
const LookOptionsCase lookOptionsCases[] = {
    {"nothing", {"model.iv"}, ""},
    {"a_name", {"--background", "black", "model.iv"}, "", {0, 0, 0}},
    {"a_name_in_capitals", {"--background", "GREY"}, "", {128, 128, 128}},
    {"hexadecimal", {"--background", "#FF8000"}, "", {255, 128, 0}},
    {"hexadecimal_in_small_letters", {"--background", "#0a0b0c"}, "", {10, 11, 12}},
    {"last_one_wins", {"--background", "red", "--background", "navy"}, "", {0, 0, 128}},
    {"with_pictures", {"--output", "s.png", "--background", "white"}, "", {255, 255, 255}},
    {"antialias_in_the_window", {"--antialias", "2", "model.iv"}, "", {}, 2, 2},
    {"no_antialiasing_in_the_window", {"--antialias", "0"}, "", {}, 0, 0},
    {"unknown_name", {"--background", "mauve"}, "--background takes a colour name or #rrggbb, not mauve"},
    {"short_hexadecimal", {"--background", "#f80"}, "--background takes a colour name or #rrggbb, not #f80"},
    {"no_hash", {"--background", "ff8000"}, "--background takes a colour name or #rrggbb, not ff8000"},
    {"not_hexadecimal", {"--background", "#ff80zz"}, "--background takes a colour name or #rrggbb, not #ff80zz"},
    {"a_sign_in_hexadecimal", {"--background", "#-ff800"}, "--background takes a colour name or #rrggbb, not #-ff800"},
    {"empty", {"--background", ""}, "--background takes a colour name or #rrggbb, not "},
    {"background_without_a_value", {"model.iv", "--background"}, "--background needs a value"},
    {"too_many_samples_in_the_window",
     {"--antialias", "65"},
     "--antialias takes a number of samples from 0 to 64, not 65"},
};

class SceneViewerLookOptions : public testing::TestWithParam<LookOptionsCase> {};

TEST_P(SceneViewerLookOptions, AskForTheLook)
{
    const LookOptionsCase& row = GetParam();
    const CommandLine line = readCommandLine(row.arguments);
    EXPECT_EQ(line.mistake, row.mistake);
    // A row with a mistake says nothing about the look, so the defaults in it must not be
    // compared.
    if (!row.mistake.empty()) {
        return;
    }
    EXPECT_EQ(line.action, Action::show);
    // Fatal, because the lines below index the row's channels: a background where none is expected
    // would read from an empty vector.
    ASSERT_EQ(line.background.has_value(), !row.background.empty());
    if (line.background) {
        // Channels are floats from 0 to 1, so 128 is expected as 128/255, about 0.502, and not as
        // one half.
        EXPECT_FLOAT_EQ(line.background->red, static_cast<float>(row.background[0]) / 255.0f);
        EXPECT_FLOAT_EQ(line.background->green, static_cast<float>(row.background[1]) / 255.0f);
        EXPECT_FLOAT_EQ(line.background->blue, static_cast<float>(row.background[2]) / 255.0f);
    }
    EXPECT_EQ(line.windowSamples, row.windowSamples);
    EXPECT_EQ(line.picture.samples, row.pictureSamples);
}

// The prefix Table can be used for each suite, since it has to be unique only among the
// instantiations of one suite.
INSTANTIATE_TEST_SUITE_P(Table, SceneViewerLookOptions, testing::ValuesIn(lookOptionsCases), e2e::RowName());

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerPictureOptions, testing::ValuesIn(pictureCases), e2e::RowName());

// No column for a mistake: these rows are all valid command lines.
struct InfoCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    Action action;
    bool info;
    std::vector<std::string> sceneFiles;
};

// --info counts wherever it stands among the files and GLUT's options, and needs no file: alone it
// leaves the list of files empty. After "--" it is a file of that name, and the flag stays false.
const InfoCase infoCases[] = {
    {"without", {"model.iv"}, Action::show, false, {"model.iv"}},
    {"before_the_file", {"--info", "model.iv"}, Action::show, true, {"model.iv"}},
    {"after_the_file", {"model.iv", "--info"}, Action::show, true, {"model.iv"}},
    {"of_the_shipped_scene", {"--info"}, Action::show, true, {}},
    {"with_glut_options", {"-geometry", "300x200+0+0", "--info", "model.iv"}, Action::show, true, {"model.iv"}},
    {"a_file_of_that_name", {"--", "--info"}, Action::show, false, {"--info"}},
    {"of_several_files", {"a.iv", "--info", "b.wrl"}, Action::show, true, {"a.iv", "b.wrl"}},
};

class SceneViewerInfoOption : public testing::TestWithParam<InfoCase> {};

TEST_P(SceneViewerInfoOption, AsksForTheSummaryLine)
{
    const InfoCase& row = GetParam();
    const CommandLine line = readCommandLine(row.arguments);
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.info, row.info);
    EXPECT_EQ(line.sceneFiles, row.sceneFiles);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerInfoOption, testing::ValuesIn(infoCases), e2e::RowName());

// What the view options ask for, in the window and in pictures alike; a
// mistake makes a usage error.
struct ViewCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    std::string mistake;
    // Nothing when --up is not given, which is different from asking for +Y.
    std::optional<UpAxis> up = std::nullopt;
    // In degrees, from -360 to 360; the elevation goes from -90 to 90.
    float azimuth = 0.0f;
    float elevation = 0.0f;
    // Kept as typed, since it can be a name or a number; whether the scene has such a viewpoint
    // cannot be known from the arguments.
    std::string viewpoint = "";
    bool fit = false;
    bool grid = false;
    bool axes = false;
};

// An axis may come without a sign, which means plus, and in a small letter, but not with two
// signs. The angles' ends belong to the range: 360 and -90 pass, 361 and -90.5 do not. A value may
// begin with a minus without being taken for an option, and 1e1 is 10. Number readers such as
// strtod also accept inf, nan and leading spaces, so there are rows to see these refused. The
// message for " 30" has two spaces, one of them the value's own.
const ViewCase viewCases[] = {
    {"none", {"model.iv"}, ""},
    {"up_plus_z", {"--up", "+Z", "model.iv"}, "", UpAxis::plusZ},
    {"up_minus_x", {"--up", "-X"}, "", UpAxis::minusX},
    {"up_small_letter", {"--up", "-y"}, "", UpAxis::minusY},
    {"up_without_sign", {"--up", "Z"}, "", UpAxis::plusZ},
    {"angles", {"--azimuth", "-45.5", "--elevation", "30", "model.iv"}, "", std::nullopt, -45.5f, 30.0f},
    {"widest_angles", {"--azimuth", "360", "--elevation", "-90"}, "", std::nullopt, 360.0f, -90.0f},
    {"with_pictures", {"--output", "s.png", "--azimuth", "1e1"}, "", std::nullopt, 10.0f},
    {"viewpoint", {"--viewpoint", "Right side"}, "", std::nullopt, 0.0f, 0.0f, "Right side"},
    {"fit_grid_axes", {"--grid", "--fit", "--axes"}, "", std::nullopt, 0.0f, 0.0f, "", true, true, true},
    {"no_such_axis", {"--up", "W"}, "--up takes +X, -X, +Y, -Y, +Z or -Z, not W"},
    {"axis_with_two_signs", {"--up", "+-Z"}, "--up takes +X, -X, +Y, -Y, +Z or -Z, not +-Z"},
    {"empty_axis", {"--up", ""}, "--up takes +X, -X, +Y, -Y, +Z or -Z, not "},
    {"up_without_a_value", {"model.iv", "--up"}, "--up needs a value"},
    {"azimuth_past_a_turn", {"--azimuth", "361"}, "--azimuth takes degrees from -360 to 360, not 361"},
    {"azimuth_not_a_number", {"--azimuth", "east"}, "--azimuth takes degrees from -360 to 360, not east"},
    {"azimuth_with_a_unit", {"--azimuth", "30deg"}, "--azimuth takes degrees from -360 to 360, not 30deg"},
    {"azimuth_infinite", {"--azimuth", "inf"}, "--azimuth takes degrees from -360 to 360, not inf"},
    {"azimuth_space_before", {"--azimuth", " 30"}, "--azimuth takes degrees from -360 to 360, not  30"},
    {"elevation_past_the_axis", {"--elevation", "-90.5"}, "--elevation takes degrees from -90 to 90, not -90.5"},
    {"elevation_not_a_number", {"--elevation", "nan"}, "--elevation takes degrees from -90 to 90, not nan"},
    {"empty_viewpoint", {"--viewpoint", ""}, "an empty --viewpoint"},
    {"fit_and_viewpoint", {"--fit", "--viewpoint", "2"}, "--fit and --viewpoint do not go together"},
    {"with_info", {"--info", "--grid", "model.iv"}, "--grid and --info do not go together"},
};

class SceneViewerViewOptions : public testing::TestWithParam<ViewCase> {};

TEST_P(SceneViewerViewOptions, AskForTheFirstViewAndWhatShowsWithTheScene)
{
    const ViewCase& row = GetParam();
    const CommandLine line = readCommandLine(row.arguments);
    // Options that exclude each other are a usage error like a bad value. The message may name the
    // two in another order than they were typed: --info --grid gives "--grid and --info".
    EXPECT_EQ(line.action, row.mistake.empty() ? Action::show : Action::usageError);
    EXPECT_EQ(line.mistake, row.mistake);
    if (row.mistake.empty()) {
        EXPECT_EQ(line.view.first.up, row.up);
        // EXPECT_FLOAT_EQ allows for the last bits, which may differ between the text converted
        // and the literal in the row.
        EXPECT_FLOAT_EQ(line.view.first.azimuth, row.azimuth);
        EXPECT_FLOAT_EQ(line.view.first.elevation, row.elevation);
        EXPECT_EQ(line.view.viewpoint, row.viewpoint);
        EXPECT_EQ(line.view.first.fit, row.fit);
        EXPECT_EQ(line.view.grid, row.grid);
        EXPECT_EQ(line.view.axes, row.axes);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerViewOptions, testing::ValuesIn(viewCases), e2e::RowName());
// Neither an action nor a mistake is in the row: the test expects the viewer to show something
// each time.
struct WatchCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    bool watch;
    std::vector<std::string> sceneFiles;
};

// --watch alone is no mistake and leaves the list of files empty. After "--" the same word is a
// file name and watches nothing.
const WatchCase watchCases[] = {
    {"before_the_file", {"--watch", "model.iv"}, true, {"model.iv"}},
    {"after_the_file", {"model.iv", "--watch"}, true, {"model.iv"}},
    {"without_a_file", {"--watch"}, true, {}},
    {"not_asked_for", {"model.iv"}, false, {"model.iv"}},
    {"a_file_of_that_name", {"--", "--watch"}, false, {"--watch"}},
};

class SceneViewerWatchOption : public testing::TestWithParam<WatchCase> {};

TEST_P(SceneViewerWatchOption, WatchesOnlyWhenAsked)
{
    const WatchCase& row = GetParam();
    const CommandLine line = readCommandLine(row.arguments);
    EXPECT_EQ(line.action, Action::show);
    EXPECT_EQ(line.watch, row.watch);
    EXPECT_EQ(line.sceneFiles, row.sceneFiles);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerWatchOption, testing::ValuesIn(watchCases), e2e::RowName());

// The list is kept by hand: a new key, option or menu entry is checked only once a fragment of it
// is added here.
TEST(SceneViewerUsage, NamesEveryKeyAndMenuEntry)
{
    const std::string usage = usageText("scene_viewer");
    // Short keys are searched with the line break and the indent before them and the space after,
    // so that "\n  h " finds the entry of the key and not an h within a word. Fragments with a
    // line break inside also fix where the text wraps, so filling the paragraph anew means
    // changing them as well.
    for (const char* part : {"Usage: scene_viewer [--watch] [FILE...]\n  or:  scene_viewer --info [FILE...]\n",
                             "left drag",
                             "Shift+left drag",
                             "middle drag",
                             "wheel",
                             "Control+left drag",
                             "Control+middle drag",
                             "Control+Shift+left drag",
                             "s, then a click",
                             "\n  h ",
                             "\n  Shift+H ",
                             "\n  v ",
                             "\n  i ",
                             "--info prints",
                             "Escape, q",
                             "Save colour image",
                             "Save depth image",
                             "Save stencil",
                             "Save PNG image",
                             "Close window",
                             "View all",
                             "Home",
                             "Set home",
                             "Seek",
                             "Perspective / orthographic",
                             "Draw style",
                             "As is",
                             "Hidden line",
                             "Wireframe overlay",
                             "Wireframe,",
                             "Points",
                             "Bounding box",
                             "While moving",
                             "Headlight",
                             "Up axis",
                             "Grid, Axes",
                             "Viewpoints",
                             "\n  --up AXIS ",
                             "\n  --azimuth DEG ",
                             "\n  --elevation DEG ",
                             "\n  --viewpoint NAME|N ",
                             "\n  --fit ",
                             "\n  --grid ",
                             "\n  --axes ",
                             "-geometry WxH+X+Y",
                             "shows how far it has got",
                             "--watch",
                             "--output PICTURE [--size WxH] [--antialias N] [--force]\n",
                             "\nSeveral files, as in \"scene_viewer a.stl b.obj c.wrl\", are shown\n",
                             "\n  --output PICTURE ",
                             "\n  --size WIDTHxHEIGHT ",
                             "\n  --antialias N ",
                             "\n  --force ",
                             "\n  --turntable N ",
                             "Exit status: 0 after --help, after --info's line, when the window is closed",
                             "and when every picture is\nwritten"}) {
        // The part is printed on failure, as the loop's failures would otherwise look alike.
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

TEST(SceneViewerUsage, NamesEveryFormatRead)
{
    const std::string usage = usageText("scene_viewer");
    // These are matched with their capitals and punctuation. The VRML one spans two lines of the
    // usage text and fails when the break moves.
    for (const char* format :
         {"Inventor ASCII or binary", "VRML 1.0\nor 2.0", "STL (ASCII or binary)", "OBJ with its MTL",
          "PLY (ASCII or binary, with vertex colours)", "glTF 2.0", ".glb", "3MF", "COLLADA", "3DS", "OFF"}) {
        EXPECT_NE(usage.find(format), std::string::npos) << format;
    }
}

} // namespace
