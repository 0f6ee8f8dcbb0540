#ifndef TESTS_APPS_SCENE_VIEWER_ROOTGIVENUP_H
#define TESTS_APPS_SCENE_VIEWER_ROOTGIVENUP_H

// Root reads any file and lists and watches any folder; a process that has
// given up root's rights (nobody's user id) is refused as a user is. Called
// in a death test's child, which it ends with status 5 when it cannot; the
// folders the child uses must let that user in. A run that is not root's
// keeps its own user.
void giveUpRoot();

#endif
