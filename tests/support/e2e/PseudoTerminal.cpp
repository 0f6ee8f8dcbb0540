/*
 * Collects what a program writes to a pseudo-terminal and works out what a terminal would show for
 * it. The constructor opens both ends, and the program writes to the device by its path. Each call
 * of output() moves the waiting bytes into output_, which only grows, so screenRows() replays
 * everything from an empty screen each time. The replay in terminalScreen() needs no terminal,
 * just the bytes and a width.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace e2e {

PseudoTerminal::PseudoTerminal(int columns)
    : columns_(columns)
{
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = 24;
    char name[256] = {};
    if (openpty(&controller_, &device_, name, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    }
    devicePath_ = name;
    // The test holds the device open itself, so the controller sees no end of file when the
    // program ends. Without O_NONBLOCK the read loop in output() would hang once the waiting bytes
    // are used up.
    fcntl(controller_, F_SETFL, fcntl(controller_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal()
{
    close(device_);
    close(controller_);
}

const std::string& PseudoTerminal::output()
{
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(controller_, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            output_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    return output_;
}

std::vector<std::string> PseudoTerminal::screenRows()
{
    return terminalScreen(output(), columns_);
}

std::vector<std::string> terminalScreen(const std::string& output, int columns)
{
    // Each cell holds one character's bytes.
    std::vector<std::vector<std::string>> cells(1);
    std::size_t row = 0;
    std::size_t column = 0;
    const auto width = static_cast<std::size_t>(columns);
    for (const char byte : output) {
        if (byte == '\r') {
            column = 0;
        } else if (byte == '\n') {
            ++row;
        } else if (byte == '\b') {
            column -= column > 0 ? 1 : 0;
        } else if ((static_cast<unsigned char>(byte) & 0xc0) == 0x80 && column > 0) {
            cells[row][column - 1] += byte;
            continue;
        } else {
            // The wrap waits for the next character: with a width of 3, "abc" leaves the column at
            // 3 on row 0, and only a following "d" starts row 1. A "\r" in between returns to the
            // start of row 0 instead.
            if (column == width) {
                ++row;
                column = 0;
            }
            if (cells.size() <= row) {
                cells.resize(row + 1);
            }
            if (cells[row].size() <= column) {
                cells[row].resize(column + 1, " ");
            }
            cells[row][column++] = std::string(1, byte);
            continue;
        }
        if (cells.size() <= row) {
            cells.resize(row + 1);
        }
    }
    std::vector<std::string> rows;
    for (const auto& line : cells) {
        std::string text;
        for (const std::string& cell : line) {
            text += cell;
        }
        // For a row of spaces alone the search gives npos, and npos + 1 wraps to 0, so the text
        // becomes empty.
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

} // namespace e2e
