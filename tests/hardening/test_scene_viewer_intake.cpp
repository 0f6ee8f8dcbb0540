/*
 * Runs the scene viewer as a separate process on input that it has to refuse. Each table row lists
 * the files, pipes and folders to make in a fresh temporary folder. The test makes them in order,
 * starts the viewer there on the first one, and checks its exit status and its complete standard
 * error. The small builders above the table write the scene text, so that a row shows just the
 * name or nesting that matters.
 */
#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Files that a scene pulls in, and names and tokens that would reach the
// terminal: each must end the viewer with one line naming the file typed,
// before it opens a display.

enum class Kind { file, fifo, folder };

// The name is relative to the working folder and may lead into a folder made by an earlier entry.
// The contents are written for Kind::file alone; the pipe and folder rows leave them empty.
struct Entry {
    std::string name;
    Kind kind;
    std::string contents;
};

struct IntakeCase : e2e::NamedRow {
    // Made in the working folder; the first is named on the command line.
    std::vector<Entry> entries;
    // Without the final newline, and starting with scene_viewer, because saidBy cuts off exactly
    // that many characters.
    std::string line;
};

Entry inventor(const std::string& name, const std::string& scene)
{
    return {name, Kind::file, "#Inventor V2.1 ascii\n" + scene + "\n"};
}

Entry vrml(const std::string& name, const std::string& scene)
{
    return {name, Kind::file, "#VRML V2.0 utf8\n" + scene + "\n"};
}

// The included name goes between the quotes as it is, so a name holding a quote or a backslash
// would change the scene's syntax.
Entry including(const std::string& name, const std::string& included)
{
    return inventor(name, "Separator { Cube { } File { name \"" + included + "\" } }");
}

Entry inlining(const std::string& name, const std::string& url)
{
    return vrml(name, "Group { children [ Inline { url \"" + url + "\" } ] }");
}

// Depth 2 gives "Separator { Separator { }}". The braces balance, so the text is well formed and
// its depth is the one thing left to object to.
std::string nestedSeparators(int depth)
{
    std::string scene;
    for (int level = 0; level < depth; ++level) {
        scene += "Separator { ";
    }
    return scene + std::string(static_cast<std::size_t>(depth), '}');
}

// Order matters within a row: the first entry is the one the viewer is given, and a folder has to
// come before the files inside it, as parts does before parts/a.iv. Nothing ever writes to the
// pipes, so a viewer that opened one in the ordinary blocking way would wait until the test's
// timeout.
const IntakeCase intakeCases[] = {
    {"file_node_dev_zero",
     {including("model.iv", "/dev/zero")},
     "scene_viewer: model.iv: includes /dev/zero, which is not a regular file"},
    {"file_node_dev_urandom",
     {including("model.iv", "/dev/urandom")},
     "scene_viewer: model.iv: includes /dev/urandom, which is not a regular file"},
    {"file_node_fifo",
     {including("model.iv", "pipe"), {"pipe", Kind::fifo, ""}},
     "scene_viewer: model.iv: includes pipe, which is not a regular file"},
    {"file_node_folder",
     {including("model.iv", "parts"), {"parts", Kind::folder, ""}},
     "scene_viewer: model.iv: includes parts, which is a folder, not a scene file"},
    {"inline_dev_zero",
     {inlining("model.wrl", "/dev/zero")},
     "scene_viewer: model.wrl: includes /dev/zero, which is not a regular file"},
    {"inline_dev_urandom",
     {inlining("model.wrl", "/dev/urandom")},
     "scene_viewer: model.wrl: includes /dev/urandom, which is not a regular file"},
    {"inline_fifo",
     {inlining("model.wrl", "pipe"), {"pipe", Kind::fifo, ""}},
     "scene_viewer: model.wrl: includes pipe, which is not a regular file"},
    {"inline_folder",
     {inlining("model.wrl", "parts"), {"parts", Kind::folder, ""}},
     "scene_viewer: model.wrl: includes parts, which is a folder, not a scene file"},
    {"extern_proto_fifo",
     {vrml("model.wrl", "EXTERNPROTO Part [ ] \"pipe\"\nPart { }"), {"pipe", Kind::fifo, ""}},
     "scene_viewer: model.wrl: includes pipe, which is not a regular file"},
    {"deeper_include_of_dev_zero",
     {including("model.iv", "parts/a.iv"), {"parts", Kind::folder, ""}, including("parts/a.iv", "/dev/zero")},
     "scene_viewer: model.iv: includes parts/a.iv, which includes /dev/zero, which is not a regular file"},
    {"includes_a_file_nested_too_deep",
     {including("model.iv", "deep.iv"), inventor("deep.iv", nestedSeparators(30000))},
     "scene_viewer: model.iv: includes deep.iv, which is nested 30000 levels deep; the viewer shows at most 20000"},
    {"includes_itself",
     {including("a.iv", "a.iv")},
     "scene_viewer: a.iv: includes a.iv, which is already being read (an include loop)"},
    {"two_files_include_each_other",
     {including("a.iv", "b.iv"), including("b.iv", "a.iv")},
     "scene_viewer: a.iv: includes b.iv, which includes a.iv, which is already being read (an include loop)"},
    {"name_with_a_newline", {{"bad\nname.iv", Kind::file, ""}}, "scene_viewer: bad\\nname.iv: is empty"},
    {"token_with_an_escape_sequence",
     {inventor("model.iv", "Separator { Fo\033[2Jo { } }")},
     "scene_viewer: model.iv: cannot be read: line 2: Expected '{'; got '\\033'"},
};

// No X server listens on this display: a program that reached for one
// would get freeglut's own complaint on standard error.
const std::string noDisplay = ":9999";

// The build's viewer, or the installed one that the install tests name.
const std::string viewerProgram = e2e::programUnderTest("GLUTWIN_SCENE_VIEWER", SCENE_VIEWER_PROGRAM);

// The row's line as the viewer under test says it: headed by its own name.
std::string saidBy(const std::string& line)
{
    // If the program under test is called viewer, "scene_viewer: a.iv: ..." becomes "viewer: a.iv:
    // ...", so the same table serves a binary with another name.
    const std::string builtName = "scene_viewer";
    return e2e::programNameOf(viewerProgram) + line.substr(builtName.size());
}

class SceneViewerIntake : public testing::TestWithParam<IntakeCase> {};

TEST_P(SceneViewerIntake, EndsWithOneLineBeforeAnyWindowAndNeverHangs)
{
    const IntakeCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    for (const Entry& entry : row.entries) {
        switch (entry.kind) {
        case Kind::file: directory.write(entry.name, entry.contents); break;
        // The owner may read and write the pipe, so a refusal can't come from its permissions.
        // ASSERT_EQ leaves the test here if the pipe can't be made, before the viewer is started.
        case Kind::fifo: ASSERT_EQ(mkfifo(directory.file(entry.name).c_str(), 0600), 0) << entry.name; break;
        case Kind::folder: std::filesystem::create_directories(directory.file(entry.name)); break;
        }
    }
    e2e::ProgramOptions options;
    // The bare name is passed, not a full path, because the expected line repeats the name as
    // typed; it resolves through the working directory set below.
    options.arguments = {row.entries.front().name};
    options.environment["DISPLAY"] = noDisplay;
    options.workingDirectory = directory.path();
    // The program is stopped when this goes, if it hangs.
    e2e::Program viewer(viewerProgram, options);
    // An assertion, not an expectation: the status and the output below mean something only once
    // the viewer has ended.
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(20000))) << row.name << ": still running";
    EXPECT_EQ(viewer.exitStatus(), 1) << row.name << ": " << viewer.describeEnd();
    // The whole output is compared, so a second line from the viewer or from a library fails the
    // row too.
    EXPECT_EQ(viewer.standardError(), saidBy(row.line) + "\n") << row.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerIntake, testing::ValuesIn(intakeCases), e2e::RowName());

} // namespace
