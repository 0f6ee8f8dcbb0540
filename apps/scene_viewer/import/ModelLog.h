#ifndef APPS_SCENE_VIEWER_IMPORT_MODELLOG_H
#define APPS_SCENE_VIEWER_IMPORT_MODELLOG_H

#include <assimp/LogStream.hpp>

#include <string>

// assimp's log while a model is read: its errors and warnings come here and
// nowhere else (assimp prints nothing), and the first error is kept, on one
// line, for the file's line. While it lives it is assimp's only logger,
// which is a process's; one at a time, on the reading thread.
class ModelLog : public Assimp::LogStream {
public:
    ModelLog();
    ~ModelLog() override;
    ModelLog(const ModelLog&) = delete;
    ModelLog& operator=(const ModelLog&) = delete;

    // The first error, without assimp's severity and thread prefix; empty
    // when none came.
    const std::string& firstError() const { return first_; }

    void write(const char* message) override;

private:
    std::string first_;
};

#endif
