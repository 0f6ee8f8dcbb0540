#include "SceneFile.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Inventor's read errors arrive as "Coin read error: WHAT\n\tOccurred at line
// N in FILE" (or "at position N in binary file FILE"); this keeps "line N:
// WHAT" or "position N: WHAT", on one line.
std::string oneLine(const std::string& report)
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
        if (std::sscanf(what.c_str() + occurred, "Occurred at %15s %ld", unit, &number) == 2) {
            where = std::string(unit) + " " + std::to_string(number) + ": ";
        }
        what.erase(occurred);
    }
    for (char& c : what) {
        if (c == '\n' || c == '\t' || c == '\r') {
            c = ' ';
        }
    }
    while (!what.empty() && what.back() == ' ') {
        what.pop_back();
    }
    return where + what;
}

// Takes over Inventor's read error reports while it lives, keeping the first.
class ReadErrorCatch {
public:
    ReadErrorCatch()
        : previousHandler_(SoReadError::getHandlerCallback())
        , previousData_(SoReadError::getHandlerData())
    {
        SoReadError::setHandlerCallback(keepFirst, this);
    }
    ~ReadErrorCatch() { SoReadError::setHandlerCallback(previousHandler_, previousData_); }
    ReadErrorCatch(const ReadErrorCatch&) = delete;
    ReadErrorCatch& operator=(const ReadErrorCatch&) = delete;

    const std::string& first() const { return first_; }

private:
    static void keepFirst(const SoError* error, void* data)
    {
        auto* self = static_cast<ReadErrorCatch*>(data);
        if (self->first_.empty()) {
            self->first_ = oneLine(error->getDebugString().getString());
        }
    }

    SoErrorCB* previousHandler_;
    void* previousData_;
    std::string first_;
};

bool startsWithGzipMagic(std::FILE* file)
{
    unsigned char magic[2] = {0, 0};
    return std::fread(magic, 1, 2, file) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

// Checks what Inventor's reader would only report as "not found" or "not
// valid": whether there is a file, what kind of entry it is, whether it can
// be read and whether it holds anything. Empty when it is worth reading.
std::string entryProblem(const std::string& path, bool& gzipped)
{
    struct stat entry {};
    if (stat(path.c_str(), &entry) != 0) {
        return errno == ENOENT ? "no such file" : std::string("cannot be opened: ") + std::strerror(errno);
    }
    if (S_ISDIR(entry.st_mode)) {
        return "is a folder, not a scene file";
    }
    // A FIFO or a device would block or never end.
    if (!S_ISREG(entry.st_mode)) {
        return "is not a regular file";
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::string("cannot be read: ") + std::strerror(errno);
    }
    gzipped = startsWithGzipMagic(file);
    std::fclose(file);
    if (entry.st_size == 0) {
        return "is empty";
    }
    return "";
}

} // namespace

SceneFileRead readSceneFile(const std::string& path)
{
    SceneFileRead result;
    bool gzipped = false;
    result.problem = entryProblem(path, gzipped);
    if (!result.problem.empty()) {
        return result;
    }
    ReadErrorCatch errors;
    SoInput input;
    // Inventor looks for a relative name in every folder of its search list;
    // "./" ties it to the working folder, as typed.
    const std::string typed = path.front() == '/' ? path : "./" + path;
    if (!input.openFile(typed.c_str(), FALSE)) {
        result.problem = "cannot be opened: " + errors.first();
        return result;
    }
    if (!input.isValidFile()) {
        result.problem = gzipped ? "is compressed with gzip but holds no Inventor or VRML file that Coin can read"
                                 : "is not an Inventor or VRML file";
        return result;
    }
    result.root = SoDB::readAll(&input);
    if (result.root == nullptr) {
        result.problem = errors.first().empty() ? "cannot be read" : "cannot be read: " + errors.first();
        return result;
    }
    result.root->ref();
    result.problem = errors.first();
    return result;
}

std::string sceneFileMessage(const std::string& programName, const std::string& path, const std::string& problem)
{
    return programName + ": " + path + ": " + problem;
}
