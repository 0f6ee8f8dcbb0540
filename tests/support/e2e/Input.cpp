/*
 * Turns pointer and keyboard gestures into xdotool command lines. A gesture of several events,
 * such as a click with modifiers or a drag, is gathered in one list of words and run as one
 * process, with the window's geometry read once and used for all its points. Single presses and
 * key-downs end their run with the button or key still held, so the caller has to send the
 * matching release.
 */
#include "Input.h"

#include "Command.h"

#include <algorithm>
#include <sstream>

namespace e2e {

namespace {

std::vector<std::string> splitModifiers(const std::string& modifiers)
{
    // Empty parts are dropped: "ctrl++shift" gives "ctrl" and "shift", and an empty string gives
    // no keys.
    std::vector<std::string> keys;
    std::istringstream parts(modifiers);
    for (std::string key; std::getline(parts, key, '+');) {
        if (!key.empty())
            keys.push_back(key);
    }
    return keys;
}

void append(std::vector<std::string>& command, std::initializer_list<std::string> words)
{
    command.insert(command.end(), words);
}

// xdotool reads a negative coordinate as an option: clamp at 0.
Point rootPoint(const Rect& frame, Point p)
{
    // Each axis is clamped by itself, after the sum: a frame at (100, 50) and the point (-120, 10)
    // give (0, 60).
    return {std::max(0, frame.x + p.x), std::max(0, frame.y + p.y)};
}

std::string seconds(Milliseconds pause)
{
    std::ostringstream text;
    // xdotool's sleep takes seconds, hence the floating-point division: 15 ms becomes "0.015",
    // where whole numbers would give 0.
    text << pause.count() / 1000.0;
    return text.str();
}

} // namespace

Point Input::toRoot(Point p) const
{
    return rootPoint(window_.geometry(), p);
}

void Input::xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    runChecked(command, window_.display());
}

void Input::moveTo(Point p)
{
    std::vector<std::string> command;
    appendMove(command, window_.geometry(), p);
    xdotool(command);
}

void Input::press(int button)
{
    xdotool({"mousedown", std::to_string(button)});
}

void Input::release(int button)
{
    xdotool({"mouseup", std::to_string(button)});
}

// One xdotool run for the whole gesture: the modifiers are held for exactly
// the button's press and release. mousedown/mouseup, unlike click, add no
// 100 ms sleep.
void Input::click(Point p, int button, const std::string& modifiers)
{
    const auto keys = splitModifiers(modifiers);
    std::vector<std::string> command;
    appendMove(command, window_.geometry(), p);
    for (const auto& key : keys)
        append(command, {"keydown", key});
    append(command, {"mousedown", std::to_string(button), "mouseup", std::to_string(button)});
    // Keys are let go in the reverse order of pressing: "ctrl+shift" presses ctrl, shift and
    // releases shift, ctrl.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        append(command, {"keyup", *key});
    xdotool(command);
}

void Input::drag(Point from, Point to, int button, int steps, const std::string& modifiers)
{
    // Read once for the whole drag: if the window moves under way, the remaining points still
    // count from its old place.
    const Rect frame = window_.geometry();
    const auto keys = splitModifiers(modifiers);
    std::vector<std::string> command;
    appendMove(command, frame, from);
    for (const auto& key : keys)
        append(command, {"keydown", key});
    append(command, {"mousedown", std::to_string(button), "sleep", seconds(stepPause_)});
    // Starts at step 1, since the pointer is already at `from` when the button goes down.
    appendPath(command, frame, from, to, steps, 1);
    append(command, {"mouseup", std::to_string(button)});
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        append(command, {"keyup", *key});
    xdotool(command);
}

void Input::glide(Point from, Point to, int steps)
{
    std::vector<std::string> command;
    // Starts at step 0, which is `from` itself, so 10 steps make 11 moves.
    appendPath(command, window_.geometry(), from, to, steps, 0);
    xdotool(command);
}

void Input::appendMove(std::vector<std::string>& command, const Rect& frame, Point p)
{
    const Point root = rootPoint(frame, p);
    append(command, {"mousemove", std::to_string(root.x), std::to_string(root.y)});
}

// Moves to the points `first` to `steps` of `steps` equal steps from `from`
// to `to`, pausing after each.
void Input::appendPath(std::vector<std::string>& command, const Rect& frame, Point from, Point to, int steps,
                       int first) const
{
    // Zero or a negative count would give no move to `to`, or a division by zero at step 0; one
    // step goes straight there.
    steps = std::max(1, steps);
    for (int i = first; i <= steps; ++i) {
        // Multiplying before dividing keeps the rounding from adding up: from 0 to 25 in 10 steps,
        // step 1 is at 2, step 3 at 7 and step 10 at exactly 25.
        appendMove(command, frame, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        append(command, {"sleep", seconds(stepPause_)});
    }
}

void Input::key(const std::string& keysym)
{
    xdotool({"key", keysym});
}

void Input::keyDown(const std::string& keysym)
{
    xdotool({"keydown", keysym});
}

void Input::keyUp(const std::string& keysym)
{
    xdotool({"keyup", keysym});
}

} // namespace e2e
