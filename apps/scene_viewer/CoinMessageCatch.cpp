/*
 * Swaps one shared callback into Coin's four error handlers and puts the former ones back at the
 * end of the object's life. Each report goes through that callback; the first is reduced to a
 * single line and stored, and later ones are dropped. The location that Coin writes last is moved
 * to the front, with the file's name translated by the function the owner supplied.
 */
#include "CoinMessageCatch.h"

#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoMemoryError.h>
#include <Inventor/errors/SoReadError.h>

#include <cstdio>
#include <utility>

namespace {

// Line breaks and tabs become single spaces, and trailing ones go, so cutting a report before
// "Occurred at" leaves no blanks behind.
std::string flattened(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\t' || c == '\r') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Inventor's read errors arrive as "Coin read error: WHAT\n\tOccurred at line
// N in FILE" (or "at position N in binary file FILE").
std::string oneLine(const std::string& report, const std::function<std::string(const std::string&)>& fileNameOf)
{
    std::string what = report;
    const std::string prefix = "Coin read error: ";
    if (what.compare(0, prefix.size(), prefix) == 0) {
        what.erase(0, prefix.size());
    }
    std::string where;
    const std::string::size_type occurred = what.find("Occurred at ");
    if (occurred != std::string::npos) {
        char unit[16] = "";
        long number = 0;
        // The width 15 leaves room in unit for the terminating null.
        if (std::sscanf(what.c_str() + occurred, "Occurred at %15s %ld", unit, &number) == 2) {
            where = std::string(unit) + " " + std::to_string(number);
            const std::string::size_type in = what.find(" in ", occurred);
            const std::string file = in == std::string::npos ? "" : fileNameOf(flattened(what.substr(in + 4)));
            where += (file.empty() ? "" : " of " + file) + ": ";
        }
        // The location is cut even when it could not be parsed; the message then stands without
        // one.
        what.erase(occurred);
    }
    return where + flattened(what);
}

} // namespace

CoinMessageCatch::CoinMessageCatch(std::function<std::string(const std::string&)> fileNameOf)
    : fileNameOf_(std::move(fileNameOf))
    , error_{SoError::getHandlerCallback(), SoError::getHandlerData()}
    , debugError_{SoDebugError::getHandlerCallback(), SoDebugError::getHandlerData()}
    , readError_{SoReadError::getHandlerCallback(), SoReadError::getHandlerData()}
    , memoryError_{SoMemoryError::getHandlerCallback(), SoMemoryError::getHandlerData()}
{
    // The initializers above have already saved the former handlers; installing first would save
    // this object's own callback as the one to restore. Coin now holds a pointer to this object,
    // so it must stay at its address until the destructor runs.
    SoError::setHandlerCallback(keepFirst, this);
    SoDebugError::setHandlerCallback(keepFirst, this);
    SoReadError::setHandlerCallback(keepFirst, this);
    SoMemoryError::setHandlerCallback(keepFirst, this);
}

CoinMessageCatch::~CoinMessageCatch()
{
    SoError::setHandlerCallback(error_.callback, error_.data);
    SoDebugError::setHandlerCallback(debugError_.callback, debugError_.data);
    SoReadError::setHandlerCallback(readError_.callback, readError_.data);
    SoMemoryError::setHandlerCallback(memoryError_.callback, memoryError_.data);
}

void CoinMessageCatch::keepFirst(const SoError* error, void* data)
{
    auto* self = static_cast<CoinMessageCatch*>(data);
    // An empty first_ doubles as the sign that nothing has been kept yet.
    if (self->first_.empty()) {
        self->first_ = oneLine(error->getDebugString().getString(), self->fileNameOf_);
    }
}
