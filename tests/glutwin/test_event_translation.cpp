/*
 * Calls GlutMaster's static callbacks directly and checks which Open Inventor events come out, in
 * the way GLUT would have called them for the current window. The probe inside the fixture's
 * window records the events that arrive and counts how often the delay and timer sensor queues are
 * serviced, so a test can tell a translated input from an ignored one. Key tests compare against
 * tables of expected codes, and a code without an entry has to give neither an event nor a
 * servicing. A window must be current and reshaped before positions make sense, since y is turned
 * over using its height. The last tests cover the keys that close a window, and the exit of the
 * process when the last one goes.
 */
#include "GlutTestLoop.h"
#include "ProbedInventorWindow.h"

#include <glutwin/GlutMaster.h>

#include <GL/freeglut.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

using glutwin_test::keepRegistryOpen;

// freeglut answers glutGetModifiers only inside its own input callbacks, and
// these tests call the dispatcher's callbacks directly; this definition takes
// the place of freeglut's for the test program, so each case chooses the
// modifier keys that "GLUT reports". Real modifiers from real X input are
// covered by the end-to-end test.
static int reportedModifiers = 0;
extern "C" int glutGetModifiers(void)
{
    // Read at the moment a callback asks for it, so a test has to set reportedModifiers before the
    // call and not after it.
    return reportedModifiers;
}

namespace {

using Key = SoKeyboardEvent::Key;

// The character translation, written out as the table that documents it.
std::map<int, int> expectedCharacterKeys()
{
    // A code without an entry is expected to give no event: 13, carriage return, is absent, so of
    // the two line end characters just 10 counts as RETURN.
    std::map<int, int> keys{
        {10, SoKeyboardEvent::RETURN},       {32, SoKeyboardEvent::SPACE},     {40, SoKeyboardEvent::BRACKETLEFT},
        {41, SoKeyboardEvent::BRACKETRIGHT}, {44, SoKeyboardEvent::COMMA},     {45, SoKeyboardEvent::MINUS},
        {46, SoKeyboardEvent::PERIOD},       {47, SoKeyboardEvent::SLASH},     {59, SoKeyboardEvent::SEMICOLON},
        {61, SoKeyboardEvent::EQUAL},        {92, SoKeyboardEvent::BACKSLASH},
    };
    for (int digit = 0; digit < 10; ++digit) {
        // 48 is the character 0, and the key codes equal the characters here: digit 7 gives
        // keys[55] = 0x37.
        keys[48 + digit] = 0x30 + digit;
    }
    for (int letter = 0; letter < 26; ++letter) {
        // Capital and small letters share one key: 65 (A) and 97 (a) both give 0x61. Shift travels
        // in the event's modifier flag, not in the key.
        keys[65 + letter] = 0x61 + letter;
        keys[97 + letter] = 0x61 + letter;
    }
    return keys;
}

std::map<int, int> expectedSpecialKeys()
{
    // The codes are not in key order: 103 gives 0xFF54 and the next ones run to 0xFF56, but 106
    // falls back to 0xFF50. An offset from the code could not replace this list.
    std::map<int, int> keys{
        {100, 0xFF51}, {101, 0xFF52}, {102, 0xFF53}, {103, 0xFF54}, {104, 0xFF55},
        {105, 0xFF56}, {106, 0xFF50}, {107, 0xFF57}, {108, 0xFF63},
    };
    for (int f = 1; f <= 12; ++f) {
        // Consecutive on both sides: f = 1 gives 0xFFBE and f = 12 gives 0xFFC9.
        keys[f] = 0xFFBE + f - 1;
    }
    return keys;
}

class EventTranslation : public ::testing::Test {
protected:
    static constexpr int height = 200;

    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        keepRegistryOpen();
        reportedModifiers = 0;
        window = std::make_unique<ProbedInventorWindow>();
        glutSetWindow(window->id());
        // Gives the window the height that positions are turned over with. Without this call the
        // height is zero and the expected y values, such as 200 - 20, would not come out.
        GlutMaster::reshapeCallback(300, height);
        // Drops whatever opening and reshaping have recorded, so that a test can count events from
        // zero.
        probe().events.clear();
    }

    InventorProbe& probe() { return window->probe; }

    // Runs one callback with freshly armed sensors; tells whether the
    // sensor queues were serviced.
    bool serviced(const std::function<void()>& callback)
    {
        // The counters go to zero before the sensors are armed. An armed sensor fires when its
        // queue is serviced, so a count above zero afterwards means the callback did the
        // servicing.
        probe().delayServicings = 0;
        probe().timerServicings = 0;
        probe().armSensors();
        // The callbacks take no window argument: they act for GLUT's current window, which is
        // therefore set again right before the call.
        glutSetWindow(window->id());
        callback();
        // Having checked that the two counts agree, the function can answer for both queues from
        // the delay count alone.
        EXPECT_EQ(probe().delayServicings, probe().timerServicings) << "both queues or neither";
        return probe().delayServicings > 0;
    }

    std::unique_ptr<ProbedInventorWindow> window;
};

TEST_F(EventTranslation, EveryCharacterGivesItsTableKeyOrNothing)
{
    const auto table = expectedCharacterKeys();
    // Covers all 256 values the unsigned char parameter can hold, so an unwanted translation shows
    // up as well as a lacking one.
    for (int character = 0; character < 256; ++character) {
        // Escape and small q close the window first; they have their own test.
        if (character == 27 || character == 'q') {
            continue;
        }
        probe().events.clear();
        const bool wasServiced = serviced(
            [&] { GlutMaster::keyboardCallback(static_cast<unsigned char>(character), 7, 20); });
        const auto expected = table.find(character);
        if (expected == table.end()) {
            // An ignored character must leave no trace: no event, and no servicing of the sensor
            // queues either.
            EXPECT_TRUE(probe().events.empty()) << "character " << character;
            EXPECT_FALSE(wasServiced) << "character " << character;
            continue;
        }
        // Fatal on purpose of the next line: events[0] may be read only once the list is known to
        // hold an event.
        ASSERT_EQ(probe().events.size(), 1u) << "character " << character;
        const SeenEvent& event = probe().events[0];
        EXPECT_EQ(event.type, SoKeyboardEvent::getClassTypeId()) << "character " << character;
        EXPECT_EQ(event.key, expected->second) << "character " << character;
        EXPECT_EQ(event.state, SoButtonEvent::DOWN) << "character " << character;
        EXPECT_EQ(event.position, SbVec2s(7, height - 20)) << "character " << character;
        EXPECT_TRUE(wasServiced) << "character " << character;
    }
}

TEST_F(EventTranslation, EverySpecialKeyGivesItsTableKeyOrNothing)
{
    const auto table = expectedSpecialKeys();
    // Starts below zero and runs past 255, because a special key arrives as an int and values
    // outside the table must be ignored rather than looked up.
    for (int code = -1; code < 300; ++code) {
        probe().events.clear();
        const bool wasServiced = serviced([&] { GlutMaster::specialCallback(code, 3, 0); });
        const auto expected = table.find(code);
        if (expected == table.end()) {
            EXPECT_TRUE(probe().events.empty()) << "special key " << code;
            EXPECT_FALSE(wasServiced) << "special key " << code;
            continue;
        }
        ASSERT_EQ(probe().events.size(), 1u) << "special key " << code;
        EXPECT_EQ(probe().events[0].key, expected->second) << "special key " << code;
        EXPECT_EQ(probe().events[0].state, SoButtonEvent::DOWN) << "special key " << code;
        // y = 0, the top row, gives 200 and not 199: the rule is height - y, with no 1 taken off.
        EXPECT_EQ(probe().events[0].position, SbVec2s(3, height)) << "special key " << code;
        EXPECT_TRUE(wasServiced) << "special key " << code;
    }
}

TEST_F(EventTranslation, MouseButtonsAndStates)
{
    // The right button reaches the scene while the command menu is detached.
    window->detachCommandMenu();
    // The odd rows fix the edge cases: a state that is neither GLUT_DOWN nor GLUT_UP, here 7,
    // counts as a release; button -1 counts as the left one; 5 and above give nothing. In rows
    // with button 0 the expected state is not looked at.
    const struct {
        int glutButton;
        int glutState;
        int button; // 0: no event
        int state;
    } cases[] = {
        {GLUT_LEFT_BUTTON, GLUT_DOWN, SoMouseButtonEvent::BUTTON1, SoButtonEvent::DOWN},
        {GLUT_LEFT_BUTTON, GLUT_UP, SoMouseButtonEvent::BUTTON1, SoButtonEvent::UP},
        {GLUT_MIDDLE_BUTTON, GLUT_UP, SoMouseButtonEvent::BUTTON2, SoButtonEvent::UP},
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, SoMouseButtonEvent::BUTTON3, SoButtonEvent::DOWN},
        {3, GLUT_DOWN, SoMouseButtonEvent::BUTTON4, SoButtonEvent::DOWN},
        {3, GLUT_UP, SoMouseButtonEvent::BUTTON4, SoButtonEvent::UP},
        {4, GLUT_DOWN, SoMouseButtonEvent::BUTTON5, SoButtonEvent::DOWN},
        {GLUT_LEFT_BUTTON, 7, SoMouseButtonEvent::BUTTON1, SoButtonEvent::UP},
        {-1, GLUT_DOWN, SoMouseButtonEvent::BUTTON1, SoButtonEvent::DOWN},
        {5, GLUT_DOWN, 0, 0},
        {8, GLUT_UP, 0, 0},
        {1000, GLUT_DOWN, 0, 0},
    };
    for (const auto& row : cases) {
        const std::string name = "button " + std::to_string(row.glutButton) + " state " + std::to_string(row.glutState);
        probe().events.clear();
        const bool wasServiced = serviced([&] { GlutMaster::mouseCallback(row.glutButton, row.glutState, 10, 199); });
        if (row.button == 0) {
            EXPECT_TRUE(probe().events.empty()) << name;
            EXPECT_FALSE(wasServiced) << name;
            continue;
        }
        ASSERT_EQ(probe().events.size(), 1u) << name;
        EXPECT_EQ(probe().events[0].type, SoMouseButtonEvent::getClassTypeId()) << name;
        EXPECT_EQ(probe().events[0].button, row.button) << name;
        EXPECT_EQ(probe().events[0].state, row.state) << name;
        EXPECT_TRUE(wasServiced) << name;
    }
}

TEST_F(EventTranslation, PositionsAreFlippedAsHeightMinusY)
{
    // Positions outside the window are passed on without clamping, as happens when a drag leaves
    // it: y = 250 gives 200 - 250 = -50, and y = -30 gives 230.
    const struct {
        int x;
        int y;
        SbVec2s position;
    } cases[] = {
        {10, 0, SbVec2s(10, 200)},
        {10, 199, SbVec2s(10, 1)},
        {-4, 250, SbVec2s(-4, -50)},
        {400, -30, SbVec2s(400, 230)},
    };
    for (const auto& row : cases) {
        probe().events.clear();
        glutSetWindow(window->id());
        GlutMaster::mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, row.x, row.y);
        ASSERT_EQ(probe().events.size(), 1u);
        EXPECT_EQ(probe().events[0].position, row.position) << row.x << "," << row.y;
    }
}

TEST_F(EventTranslation, BeforeTheFirstReshapeTheHeightIsZero)
{
    // A second window that gets no reshape call, so y = 5 becomes 0 - 5 = -5. Its events land in
    // its own probe, not in the fixture's.
    ProbedInventorWindow fresh;
    glutSetWindow(fresh.id());
    GlutMaster::mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 3, 5);
    ASSERT_EQ(fresh.probe.events.size(), 1u);
    EXPECT_EQ(fresh.probe.events[0].position, SbVec2s(3, -5));
}

TEST_F(EventTranslation, MotionWithAndWithoutAButtonGivesTheSameLocationEvent)
{
    // serviced() does not empty the event list, so the events of both calls are there to be
    // compared below.
    EXPECT_TRUE(serviced([] { GlutMaster::motionCallback(30, 40); }));
    EXPECT_TRUE(serviced([] { GlutMaster::passiveMotionCallback(30, 40); }));
    ASSERT_EQ(probe().events.size(), 2u);
    for (const auto& event : probe().events) {
        EXPECT_EQ(event.type, SoLocation2Event::getClassTypeId());
        EXPECT_EQ(event.position, SbVec2s(30, height - 40));
    }
}

TEST_F(EventTranslation, EveryEventCarriesTheModifiersGlutReports)
{
    const struct {
        int modifiers;
        bool shift;
        bool ctrl;
        bool alt;
    } cases[] = {
        {0, false, false, false},
        {GLUT_ACTIVE_SHIFT, true, false, false},
        {GLUT_ACTIVE_CTRL, false, true, false},
        {GLUT_ACTIVE_ALT, false, false, true},
        {GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, true, true, true},
    };
    const std::function<void()> callbacks[] = {
        [] { GlutMaster::keyboardCallback('a', 1, 1); },
        [] { GlutMaster::specialCallback(GLUT_KEY_F1, 1, 1); },
        [] { GlutMaster::mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 1); },
        [] { GlutMaster::motionCallback(1, 1); },
        [] { GlutMaster::passiveMotionCallback(1, 1); },
    };
    for (const auto& row : cases) {
        // Set before the five callbacks run, since the flags are read during each call.
        reportedModifiers = row.modifiers;
        probe().events.clear();
        for (const auto& callback : callbacks) {
            glutSetWindow(window->id());
            callback();
        }
        // One event from each of the five callbacks; a callback that gave none would otherwise
        // drop out of the checks below unnoticed.
        ASSERT_EQ(probe().events.size(), 5u);
        for (const auto& event : probe().events) {
            EXPECT_EQ(event.shift, row.shift)
                << "modifiers " << row.modifiers << " on " << event.type.getName().getString();
            EXPECT_EQ(event.ctrl, row.ctrl)
                << "modifiers " << row.modifiers << " on " << event.type.getName().getString();
            EXPECT_EQ(event.alt, row.alt)
                << "modifiers " << row.modifiers << " on " << event.type.getName().getString();
        }
    }
}

TEST_F(EventTranslation, EscapeClosesTheWindowWithoutAnEvent)
{
    glutSetWindow(window->id());
    GlutMaster::keyboardCallback(27, 1, 1);
    // The id turns to -1 when the GLUT window is gone. The C++ object lives on, which is why its
    // probe can still be read.
    EXPECT_EQ(window->id(), -1);
    EXPECT_TRUE(probe().events.empty());
}

TEST_F(EventTranslation, SmallQClosesTheWindowAndThenDeliversQ)
{
    glutSetWindow(window->id());
    GlutMaster::keyboardCallback('q', 1, 1);
    // Unlike Escape, q also reaches the scene: the event is recorded although the window is
    // already closed by the time the callback returns.
    EXPECT_EQ(window->id(), -1);
    ASSERT_EQ(probe().events.size(), 1u);
    EXPECT_EQ(probe().events[0].key, SoKeyboardEvent::Q);
}

TEST(EventTranslationLastWindow, EscapeAndSmallQOnTheLastWindowEndTheProcessSilently)
{
    // In this style the child process starts the test program afresh instead of going on from a
    // forked copy, which would share the parent's X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const unsigned char key : {static_cast<unsigned char>(27), static_cast<unsigned char>('q')}) {
        // The body runs in the child. Closing its single window has to end that process with code
        // 1 inside the callback; should the callback return, std::exit(0) gives another code and
        // the check fails. The pattern ^$ demands that nothing was written to stderr.
        EXPECT_EXIT(
            {
                glutwin_test::initGlutOnce();
                ProbedInventorWindow window;
                glutSetWindow(window.id());
                GlutMaster::keyboardCallback(key, 1, 1);
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), "^$")
            << "key " << int(key);
    }
}

}
