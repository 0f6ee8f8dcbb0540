#ifndef APPS_SCENE_VIEWER_VIEWPOINTCHOICE_H
#define APPS_SCENE_VIEWER_VIEWPOINTCHOICE_H

#include <string>
#include <vector>

// The Viewpoint that --viewpoint chooses of a scene's, by its label.
struct ViewpointChoice {
    // Counted from 0; -1 when none fits.
    int index = -1;
    // Why none fits, as the rest of a line that names the file.
    std::string problem;
};

// Of `labels` (ExaminerScene::viewpointLabels), the first whose text is
// `choice`; else, for a whole number N from 1 to the count, the Nth. A
// description that is a number wins over the count, as it is what the file
// calls that Viewpoint.
ViewpointChoice chooseViewpoint(const std::vector<std::string>& labels, const std::string& choice);

#endif
