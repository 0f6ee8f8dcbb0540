// Real X input reaching the scene of a running Inventor window: the event
// probe prints every Inventor event its scene receives, and these tests drive
// it through XTEST and compare the printed events with what the input was.

#include <e2e/e2e.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr e2e::Milliseconds timeout(10000);
constexpr int windowHeight = 150;
constexpr const char* title = "Event Probe";

// SoKeyboardEvent::Key values.
constexpr int keyA = 0x61;
constexpr int keyZ = 0x7A;
constexpr int keyNumber0 = 0x30;
constexpr int keyComma = 0x2C;
constexpr int keyF1 = 0xFFBE;
constexpr int keyLeftArrow = 0xFF51;
constexpr int keyReturn = 0xFF0D;

// One line of the probe's output.
struct ProbeEvent {
    std::string type;
    std::map<std::string, std::string> fields;

    bool is(const std::string& t) const { return type == t; }
    std::string field(const std::string& name) const
    {
        const auto found = fields.find(name);
        return found == fields.end() ? "" : found->second;
    }
    int number(const std::string& name) const { return std::stoi(field(name)); }
    e2e::Point position() const { return {number("x"), number("y")}; }
};

ProbeEvent parse(const std::string& line)
{
    std::istringstream words(line);
    ProbeEvent event;
    words >> event.type;
    for (std::string word; words >> word;) {
        const auto equals = word.find('=');
        if (equals != std::string::npos)
            event.fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return event;
}

// Inventor counts rows from the bottom: y = H - GLUT's y.
e2e::Point inventor(e2e::Point glut)
{
    return {glut.x, windowHeight - glut.y};
}

std::string modifierFlags(const ProbeEvent& event)
{
    return event.field("shift") + event.field("ctrl") + event.field("alt");
}

class EventProbe : public ::testing::Test {
protected:
    explicit EventProbe(const std::vector<std::string>& arguments = {})
        : program(EVENT_PROBE_PROGRAM, options(arguments))
        , window(e2e::Window::find(display, title))
        , input(window)
    {}

    // Whatever the scenario, the probe printed nothing on standard error:
    // no GL error line, no complaint from freeglut or Coin.
    void TearDown() override { EXPECT_EQ(program.standardError(), "") << output(); }

    e2e::ProgramOptions options(const std::vector<std::string>& arguments) const
    {
        e2e::ProgramOptions result;
        result.arguments = arguments;
        result.display = display.name();
        result.workingDirectory = folder.path();
        return result;
    }

    // The events printed after the first `mark` lines.
    std::vector<ProbeEvent> eventsSince(std::size_t mark, const std::string& type = "") const
    {
        std::vector<ProbeEvent> events;
        const auto lines = program.outputLines();
        for (std::size_t i = mark; i < lines.size(); ++i) {
            ProbeEvent event = parse(lines[i]);
            if (type.empty() || event.is(type))
                events.push_back(event);
        }
        return events;
    }

    std::size_t mark() const { return program.outputLines().size(); }

    // Waits for an event after `mark` that satisfies `predicate`.
    bool waitForEvent(std::size_t mark, const std::function<bool(const ProbeEvent&)>& predicate)
    {
        return e2e::waitUntil(
            [&] {
                for (const auto& event : eventsSince(mark)) {
                    if (predicate(event))
                        return true;
                }
                return false;
            },
            timeout);
    }

    // The sentinel: a key that does produce an event, so that once it has
    // arrived everything sent before it has been handled too.
    bool sendSentinel(std::size_t mark)
    {
        input.key("z");
        return waitForEvent(mark,
                            [](const ProbeEvent& e) { return e.is("SoKeyboardEvent") && e.number("key") == keyZ; });
    }

    // Puts the pointer at `p` and waits for its motion event, so that later
    // input starts from a known place with no motion of its own pending.
    void pointerAt(e2e::Point p)
    {
        const std::size_t before = mark();
        input.moveTo(p);
        ASSERT_TRUE(waitForEvent(before, [&](const ProbeEvent& e) {
            return e.is("SoLocation2Event") && e.position() == inventor(p);
        })) << program.standardOutput();
    }

    std::string output() const { return "probe output:\n" + program.standardOutput() + program.standardError(); }

    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    e2e::Program program;
    e2e::Window window;
    e2e::Input input;
};

TEST_F(EventProbe, ButtonsArriveAsPressAndReleaseWithPositionAndModifiers)
{
    const struct {
        const char* name;
        int xButton;
        const char* modifiers;
        const char* button;
        const char* flags; // shift, ctrl, alt
    } rows[] = {
        {"left", e2e::leftButton, "", "BUTTON1", "000"},
        {"middle", e2e::middleButton, "", "BUTTON2", "000"},
        {"shift left", e2e::leftButton, "shift", "BUTTON1", "100"},
        {"ctrl left", e2e::leftButton, "ctrl", "BUTTON1", "010"},
        {"alt left", e2e::leftButton, "alt", "BUTTON1", "001"},
        {"wheel up", e2e::wheelUp, "", "BUTTON4", "000"},
        {"wheel down", e2e::wheelDown, "", "BUTTON5", "000"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        const e2e::Point at{20 + 20 * static_cast<int>(i), 10 + 15 * static_cast<int>(i)};
        const std::size_t before = mark();
        input.click(at, r.xButton, r.modifiers);
        ASSERT_TRUE(waitForEvent(
            before, [](const ProbeEvent& e) { return e.is("SoMouseButtonEvent") && e.field("state") == "UP"; }))
            << r.name << "\n"
            << output();
        const auto events = eventsSince(before, "SoMouseButtonEvent");
        ASSERT_EQ(events.size(), 2u) << r.name << "\n" << output();
        EXPECT_EQ(events[0].field("state"), "DOWN") << r.name;
        for (const auto& event : events) {
            EXPECT_EQ(event.field("button"), r.button) << r.name;
            EXPECT_EQ(event.position(), inventor(at)) << r.name;
            EXPECT_EQ(modifierFlags(event), r.flags) << r.name;
        }
    }
}

// X buttons 6 to 9 reach GLUT as 5 to 8, which have no Inventor button.
TEST_F(EventProbe, ButtonsBeyondTheWheelDeliverNothing)
{
    pointerAt({60, 60});
    const std::size_t before = mark();
    for (int xButton = 6; xButton <= 9; ++xButton)
        input.click({60, 60}, xButton);
    ASSERT_TRUE(sendSentinel(before)) << output();
    EXPECT_TRUE(eventsSince(before, "SoMouseButtonEvent").empty()) << output();
}

// The framework gives every window a command menu on the right button, and
// GLUT hands the presses of a button with a menu to the menu, never to the
// mouse callback: a right click opens the menu and the scene sees nothing.
TEST_F(EventProbe, RightButtonOpensTheMenuInsteadOfDeliveringAnEvent)
{
    // freeglut's title for its menu windows.
    constexpr const char* menuTitle = "freeglut menu";
    const e2e::Point at{40, 30};
    pointerAt(at);
    ASSERT_FALSE(e2e::Window::exists(display.name(), menuTitle));
    const std::size_t before = mark();
    input.click(at, e2e::rightButton);

    // The menu opens with its top-left corner at the pointer; it draws its
    // entries once the pointer moves over them.
    const e2e::Window menu = e2e::Window::find(display, menuTitle, timeout);
    const e2e::Rect frame = menu.geometry();
    EXPECT_EQ((e2e::Point{frame.x, frame.y}), input.toRoot(at));
    // Out through the menu's left edge onto the probe's window, where the
    // sentinel key then goes (focus follows the pointer).
    const e2e::Point outside{at.x - 20, at.y + frame.height / 2};
    input.glide({at.x + frame.width / 2, at.y + frame.height / 2}, outside, 4);
    const e2e::PictureWait drawn = e2e::waitForPicture(menu, [](const e2e::Image& image) {
        return e2e::countPixels(image, e2e::isNot(e2e::near({0, 0, 0}, 0))) > image.width() * image.height() / 2;
    });
    EXPECT_TRUE(drawn) << e2e::saveArtifact(drawn.image, "menu");

    ASSERT_TRUE(sendSentinel(before)) << output();
    EXPECT_TRUE(eventsSince(before, "SoMouseButtonEvent").empty()) << output();
}

// A window that has detached its command menu keeps the right button for
// its scene: GLUT's right button arrives as BUTTON3, and no menu opens.
class EventProbeWithoutMenu : public EventProbe {
protected:
    EventProbeWithoutMenu()
        : EventProbe({"--without-menu"})
    {}
};

TEST_F(EventProbeWithoutMenu, RightButtonArrivesAsButton3)
{
    const e2e::Point at{40, 30};
    pointerAt(at);
    const std::size_t before = mark();
    input.click(at, e2e::rightButton);
    ASSERT_TRUE(waitForEvent(before, [](const ProbeEvent& e) {
        return e.is("SoMouseButtonEvent") && e.field("state") == "UP";
    })) << output();
    const auto events = eventsSince(before, "SoMouseButtonEvent");
    ASSERT_EQ(events.size(), 2u) << output();
    EXPECT_EQ(events[0].field("state"), "DOWN");
    for (const auto& event : events) {
        EXPECT_EQ(event.field("button"), "BUTTON3");
        EXPECT_EQ(event.position(), inventor(at));
    }
    EXPECT_FALSE(e2e::Window::exists(display.name(), "freeglut menu"));
}

TEST_F(EventProbe, DragArrivesAsMotionAlongThePath)
{
    const e2e::Point from{20, 30};
    const e2e::Point to{120, 90};
    constexpr int steps = 5;
    pointerAt({10, 10});
    const std::size_t before = mark();
    input.drag(from, to, e2e::leftButton, steps);
    ASSERT_TRUE(waitForEvent(before, [](const ProbeEvent& e) {
        return e.is("SoMouseButtonEvent") && e.field("state") == "UP";
    })) << output();

    std::vector<e2e::Point> expected{inventor(from)};
    for (int i = 1; i <= steps; ++i)
        expected.push_back(inventor({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}));
    expected.push_back(inventor(to));

    // The press comes after the move to the start, the release after the
    // last step; between them only motion.
    std::vector<e2e::Point> seen;
    bool pressed = false;
    for (const auto& event : eventsSince(before)) {
        if (event.is("SoMouseButtonEvent"))
            pressed = pressed || event.field("state") == "DOWN";
        if (pressed || event.is("SoMouseButtonEvent"))
            seen.push_back(event.position());
        EXPECT_EQ(modifierFlags(event), "000") << output();
    }
    EXPECT_EQ(seen, expected) << output();
    const auto buttons = eventsSince(before, "SoMouseButtonEvent");
    ASSERT_EQ(buttons.size(), 2u) << output();
    EXPECT_EQ(buttons[0].field("state"), "DOWN");
    EXPECT_EQ(buttons[1].field("state"), "UP");
}

TEST_F(EventProbe, PassiveMotionArrivesAlongThePath)
{
    pointerAt({10, 10});
    const std::size_t before = mark();
    input.glide({150, 20}, {150, 120}, 4);
    std::vector<e2e::Point> expected;
    for (int y = 20; y <= 120; y += 25)
        expected.push_back(inventor({150, y}));
    ASSERT_TRUE(waitForEvent(before, [&](const ProbeEvent& e) { return e.position() == expected.back(); })) << output();
    std::vector<e2e::Point> seen;
    for (const auto& event : eventsSince(before)) {
        EXPECT_TRUE(event.is("SoLocation2Event")) << output();
        seen.push_back(event.position());
    }
    EXPECT_EQ(seen, expected) << output();
}

TEST_F(EventProbe, KeysArriveAsInventorKeysWithModifiers)
{
    const struct {
        const char* name;
        const char* keysym;
        int key;           // 0: no event
        const char* flags; // shift, ctrl, alt
    } rows[] = {
        {"small a", "a", keyA, "000"},
        {"capital A", "shift+a", keyA, "100"},
        {"digit 0", "0", keyNumber0, "000"},
        {"comma", "comma", keyComma, "000"},
        {"F1", "F1", keyF1, "000"},
        {"left arrow", "Left", keyLeftArrow, "000"},
        // GLUT gives Return as carriage return, 13, which has no Inventor key;
        // line feed, 10, is Inventor's RETURN.
        {"Return", "Return", 0, ""},
        {"ctrl+j", "ctrl+j", keyReturn, "010"},
    };
    const e2e::Point pointer{50, 40};
    pointerAt(pointer);
    for (const auto& r : rows) {
        const std::size_t before = mark();
        input.key(r.keysym);
        ASSERT_TRUE(sendSentinel(before)) << r.name << "\n" << output();
        auto events = eventsSince(before, "SoKeyboardEvent");
        ASSERT_FALSE(events.empty());
        events.pop_back(); // the sentinel
        ASSERT_EQ(events.size(), r.key ? 1u : 0u) << r.name << "\n" << output();
        if (!r.key)
            continue;
        EXPECT_EQ(events[0].number("key"), r.key) << r.name;
        EXPECT_EQ(events[0].field("state"), "DOWN") << r.name;
        EXPECT_EQ(events[0].position(), inventor(pointer)) << r.name;
        EXPECT_EQ(modifierFlags(events[0]), r.flags) << r.name;
    }
}

TEST_F(EventProbe, EscapeEndsTheProgramWithStatusOneAndNoEvent)
{
    pointerAt({50, 40});
    const std::size_t before = mark();
    input.key("Escape");
    ASSERT_TRUE(program.waitForExit(timeout)) << output();
    EXPECT_EQ(program.describeEnd(), "exit status 1");
    EXPECT_EQ(program.standardError(), "");
    EXPECT_TRUE(eventsSince(before, "SoKeyboardEvent").empty()) << output();
}

} // namespace
