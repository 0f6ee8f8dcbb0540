#include "InputStorm.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

// Letters without q, digits, punctuation and the editing keys that GLUT
// delivers as characters.
const std::vector<std::string> characterKeys = {
    "a",     "b",         "c",          "d",      "e",   "f",         "g",     "h",      "i",     "j",
    "k",     "l",         "m",          "n",      "o",   "p",         "r",     "s",      "t",     "u",
    "v",     "w",         "x",          "y",      "z",   "0",         "1",     "2",      "3",     "4",
    "5",     "6",         "7",          "8",      "9",   "space",     "comma", "period", "slash", "minus",
    "equal", "semicolon", "apostrophe", "Return", "Tab", "BackSpace", "Delete"};
// Keys that GLUT delivers to the special-key callback.
const std::vector<std::string> specialKeys = {"F1", "F2",   "F3",   "F4",  "F5",    "F6",   "F7",
                                              "F8", "F9",   "F10",  "F11", "F12",   "Left", "Right",
                                              "Up", "Down", "Home", "End", "Prior", "Next", "Insert"};
// A lone modifier key reaches GLUT as a special key of freeglut's own.
const std::vector<std::string> modifierKeys = {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L"};
const std::vector<std::vector<std::string>> modifierSets = {
    {}, {}, {"Shift_L"}, {"Control_L"}, {"Alt_L"}, {"Shift_L", "Control_L"}};
// Every button but the right one, whose press opens the pop-up menu: 4 to 7
// are the wheels, 8 and 9 the side buttons.
const std::vector<int> plainButtons = {1, 2, 4, 5, 6, 7, 8, 9};
constexpr int rightButton = 3;
constexpr int leftButton = 1;

// A menu opens with its top-left corner at the pointer; this far up and to
// the left is outside it, inside the window.
constexpr int menuCloseOffset = 20;
// Window sizes for the resizes: big enough to hold a menu's closing click.
constexpr int smallestSide = 60;
constexpr int largestSide = 600;

// The server's complaint about a request for a window that has just gone
// away must not end the test process, as Xlib's default handler would: the
// test sees the program's end for itself.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool hasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool matches = XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    if (name != nullptr) {
        XFree(name);
    }
    return matches;
}

} // namespace

InputStorm::InputStorm(const std::string& display, unsigned long window, unsigned seed)
    : connection_(XOpenDisplay(display.c_str()))
    , window_(window)
    , random_(seed)
{
    if (connection_ == nullptr) {
        throw std::runtime_error("cannot open the display " + display);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(connection_, &event, &error, &major, &minor)) {
        XCloseDisplay(connection_);
        throw std::runtime_error("the display " + display + " has no XTEST extension");
    }
    XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes{};
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    if (!XGetWindowAttributes(connection_, window_, &attributes)
        || !XTranslateCoordinates(connection_, window_, DefaultRootWindow(connection_), 0, 0, &rootX, &rootY, &child)) {
        XCloseDisplay(connection_);
        throw std::runtime_error("the window to storm is gone");
    }
    frame_ = {rootX, rootY, attributes.width, attributes.height};
    startFrame_ = frame_;
    screenWidth_ = DisplayWidth(connection_, DefaultScreen(connection_));
    screenHeight_ = DisplayHeight(connection_, DefaultScreen(connection_));
}

InputStorm::~InputStorm()
{
    // Nothing stays held for whatever the test does next.
    for (int b = 1; b <= 9; ++b) {
        XTestFakeButtonEvent(connection_, static_cast<unsigned>(b), False, CurrentTime);
    }
    for (const std::string& modifier : modifierKeys) {
        keyEvent(modifier, false);
    }
    XSync(connection_, False);
    XCloseDisplay(connection_);
}

void InputStorm::send(int events)
{
    // Weights: mostly motion, clicks and keys, now and then a drag, a menu
    // or a resize.
    static const std::vector<Gesture> mix = {
        Gesture::glide, Gesture::glide,      Gesture::glide,      Gesture::glide,         Gesture::click,
        Gesture::click, Gesture::click,      Gesture::shiftClick, Gesture::shiftClick,    Gesture::drag,
        Gesture::drag,  Gesture::drag,       Gesture::key,        Gesture::key,           Gesture::key,
        Gesture::key,   Gesture::specialKey, Gesture::specialKey, Gesture::modifierAlone, Gesture::menu};
    const int until = sent_ + events;
    while (sent_ < until) {
        // About one resize in two hundred gestures.
        gesture(uniform(0, 199) == 0 ? Gesture::resize : pick(mix));
    }
    XSync(connection_, False);
}

void InputStorm::sendOneOfEach()
{
    for (Gesture kind : {Gesture::glide, Gesture::click, Gesture::shiftClick, Gesture::menu, Gesture::drag,
                         Gesture::key, Gesture::specialKey, Gesture::modifierAlone}) {
        gesture(kind);
    }
    resize(largestSide, largestSide);
    resize(smallestSide, smallestSide);
    restoreSize();
    XSync(connection_, False);
}

void InputStorm::restoreSize()
{
    resize(startFrame_.width, startFrame_.height);
}

void InputStorm::gesture(Gesture kind)
{
    switch (kind) {
    case Gesture::glide: glide(uniform(0, 3) == 0); break;
    case Gesture::click:
        click(pick(plainButtons), uniform(0, 2) == 0 ? pick(modifierSets) : std::vector<std::string>{});
        break;
    case Gesture::shiftClick: click(pick(plainButtons), {"Shift_L"}); break;
    case Gesture::menu: menuClick(uniform(0, 1) == 0); break;
    case Gesture::drag: drag(); break;
    case Gesture::key: {
        std::vector<std::string> modifiers = pick(modifierSets);
        const std::string& keysym = pick(characterKeys);
        // Ctrl+3 is Escape's code to X's character lookup.
        if (keysym == "3") {
            modifiers.erase(std::remove(modifiers.begin(), modifiers.end(), "Control_L"), modifiers.end());
        }
        key(keysym, modifiers);
        break;
    }
    case Gesture::specialKey: key(pick(specialKeys), pick(modifierSets)); break;
    case Gesture::modifierAlone: key(pick(modifierKeys), {}); break;
    case Gesture::resize: resize(uniform(smallestSide, largestSide), uniform(smallestSide, largestSide)); break;
    }
    XFlush(connection_);
}

void InputStorm::glide(bool mayLeave)
{
    const int steps = uniform(2, 12);
    for (int step = 0; step < steps; ++step) {
        moveTo(mayLeave ? randomPointAround(80) : randomPoint(0));
    }
}

void InputStorm::click(int buttonNumber, const std::vector<std::string>& modifiers)
{
    moveTo(randomPoint(0));
    for (const std::string& modifier : modifiers) {
        keyEvent(modifier, true);
    }
    button(buttonNumber, true);
    button(buttonNumber, false);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        keyEvent(*modifier, false);
    }
}

void InputStorm::menuClick(bool shift)
{
    const e2e::Point at = randomPoint(menuCloseOffset + 5);
    moveTo(at);
    if (shift) {
        keyEvent("Shift_L", true);
    }
    // Pressed and released in place: a release that has not moved from the
    // press picks no entry.
    button(rightButton, true);
    button(rightButton, false);
    if (shift) {
        keyEvent("Shift_L", false);
    }
    XSync(connection_, False);
    waitForMenu(true);
    moveTo({at.x - menuCloseOffset, at.y - menuCloseOffset});
    button(leftButton, true);
    button(leftButton, false);
    XSync(connection_, False);
    waitForMenu(false);
    ++menusClosed_;
}

void InputStorm::drag()
{
    const int buttonNumber = uniform(1, 2);
    const std::vector<std::string> modifiers = uniform(0, 3) == 0 ? std::vector<std::string>{"Shift_L"}
                                                                  : std::vector<std::string>{};
    moveTo(randomPoint(0));
    for (const std::string& modifier : modifiers) {
        keyEvent(modifier, true);
    }
    button(buttonNumber, true);
    const int steps = uniform(3, 25);
    // Across the window, and now and then out of it and back.
    const int overhang = uniform(0, 2) == 0 ? 150 : 0;
    for (int step = 0; step < steps; ++step) {
        moveTo(randomPointAround(overhang));
    }
    button(buttonNumber, false);
    for (const std::string& modifier : modifiers) {
        keyEvent(modifier, false);
    }
}

void InputStorm::key(const std::string& keysym, const std::vector<std::string>& modifiers)
{
    // Keys go to the window under the pointer.
    moveTo(randomPoint(0));
    for (const std::string& modifier : modifiers) {
        keyEvent(modifier, true);
    }
    keyEvent(keysym, true);
    keyEvent(keysym, false);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        keyEvent(*modifier, false);
    }
}

void InputStorm::resize(int width, int height)
{
    // Without a window manager the window takes the size at once, keeping
    // its top-left corner.
    XResizeWindow(connection_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(connection_, False);
    frame_.width = width;
    frame_.height = height;
    ++resizes_;
}

void InputStorm::moveTo(e2e::Point windowPoint)
{
    const int x = std::clamp(frame_.x + windowPoint.x, 0, screenWidth_ - 1);
    const int y = std::clamp(frame_.y + windowPoint.y, 0, screenHeight_ - 1);
    XTestFakeMotionEvent(connection_, DefaultScreen(connection_), x, y, CurrentTime);
    ++sent_;
}

void InputStorm::button(int buttonNumber, bool down)
{
    XTestFakeButtonEvent(connection_, static_cast<unsigned>(buttonNumber), down ? True : False, CurrentTime);
    ++sent_;
}

void InputStorm::keyEvent(const std::string& keysym, bool down)
{
    const KeyCode code = XKeysymToKeycode(connection_, XStringToKeysym(keysym.c_str()));
    if (code == 0) {
        throw std::runtime_error("the display has no key for " + keysym);
    }
    XTestFakeKeyEvent(connection_, code, down ? True : False, CurrentTime);
    ++sent_;
}

bool InputStorm::menuVisible()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count)) {
        return false;
    }
    bool visible = false;
    for (unsigned i = 0; i < count && !visible; ++i) {
        XWindowAttributes attributes{};
        visible = XGetWindowAttributes(connection_, children[i], &attributes) && attributes.map_state == IsViewable
            && hasTitle(connection_, children[i], "freeglut menu");
    }
    if (children != nullptr) {
        XFree(children);
    }
    return visible;
}

void InputStorm::waitForMenu(bool visible)
{
    // Generous: the program may still be working through the gestures
    // before the click, in a sanitizer build on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (menuVisible() != visible) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error(visible ? "the pop-up menu did not open after a right click"
                                             : "the pop-up menu did not close after a left click outside it");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

e2e::Point InputStorm::randomPoint(int margin)
{
    return {uniform(margin, std::max(margin, frame_.width - 1)), uniform(margin, std::max(margin, frame_.height - 1))};
}

e2e::Point InputStorm::randomPointAround(int overhang)
{
    return {uniform(-overhang, frame_.width - 1 + overhang), uniform(-overhang, frame_.height - 1 + overhang)};
}

int InputStorm::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random_);
}
