#ifndef APPS_SCENE_VIEWER_VIEWEDFILES_H
#define APPS_SCENE_VIEWER_VIEWEDFILES_H

#include <cstddef>
#include <string>
#include <vector>

class SoSeparator;

// The scene that the viewer shows of the scene files typed on its command
// line, each read on its own (readSceneFile). One file's scene is shown as
// it was read. Several are shown together: each file's scene in a Separator
// of its own, in the order of the files, under one root, all in the same
// world coordinates. A camera inside one part would draw only that part
// through it, so the files' own cameras are left out of their parts: the
// window's camera looks at them all, from the first VRML Viewpoint of any
// of them, or fitted to the whole. A part stays empty until its file is
// placed. One thread; Inventor initialised.
class ViewedFiles {
public:
    // The files as typed, at least one.
    explicit ViewedFiles(std::vector<std::string> typedNames);
    ~ViewedFiles();
    ViewedFiles(const ViewedFiles&) = delete;
    ViewedFiles& operator=(const ViewedFiles&) = delete;

    std::size_t count() const { return names_.size(); }
    const std::vector<std::string>& typedNames() const { return names_; }
    // The scene to show; null for one file before it is placed.
    SoSeparator* root() const { return root_; }
    // Shows `scene` as file `index`'s, in place of what was shown of it
    // before; takes over the caller's reference.
    void place(std::size_t index, SoSeparator* scene);
    // The summary line (SceneSummary.h), with its newline, of each file
    // placed, in the order of the files: as --info prints them, the
    // cameras left out counted as the file has them.
    std::string summaryLines() const;

private:
    std::vector<std::string> names_;
    SoSeparator* root_ = nullptr;
    // For several files, each file's line as it was placed: counted then,
    // while its cameras were still in it.
    std::vector<std::string> lines_;
};

#endif
