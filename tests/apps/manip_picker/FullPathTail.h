#ifndef TESTS_APPS_MANIP_PICKER_FULLPATHTAIL_H
#define TESTS_APPS_MANIP_PICKER_FULLPATHTAIL_H

#include <Inventor/SoPath.h>
#include <Inventor/misc/SoTempPath.h>

// The last node of a path, the parts hidden inside node kits included, where
// SoPath::getTail stops at the kit. Inventor's usual cast of the path to
// SoFullPath names a type that the path object is not, which the
// undefined-behaviour checker rightly rejects; an SoTempPath is a real
// SoFullPath, and a copy of the path into one shows the hidden nodes too.
inline SoNode* fullTail(const SoPath* path)
{
    SoTempPath full(path->getLength());
    full.SoPath::operator=(*path);
    return full.getTail();
}

#endif
