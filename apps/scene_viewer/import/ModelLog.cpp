#include "ModelLog.h"

#include <assimp/DefaultLogger.hpp>
#include <assimp/Logger.hpp>

ModelLog::ModelLog()
{
    // No default stream: neither the console nor a log file.
    Assimp::DefaultLogger::create(nullptr, Assimp::Logger::NORMAL, 0);
    Assimp::DefaultLogger::get()->attachStream(this, Assimp::Logger::Err);
}

ModelLog::~ModelLog()
{
    Assimp::DefaultLogger::get()->detachStream(this, Assimp::Logger::Err);
    Assimp::DefaultLogger::kill();
}

void ModelLog::write(const char* message)
{
    if (!first_.empty() || message == nullptr) {
        return;
    }
    std::string text = message;
    // assimp heads each message with its severity and thread, "Error, T0: ".
    const std::string::size_type head = text.find(": ");
    if (text.compare(0, 5, "Error") == 0 && head != std::string::npos) {
        text.erase(0, head + 2);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    first_ = text;
}
