#ifndef APPS_COMMON_PROGRAMDATA_H
#define APPS_COMMON_PROGRAMDATA_H

#include <string>

// The path under which a program opens one of its default data files, given
// by its bare name ("zantic.iv", "luxo.iv"). The working folder comes first:
// when it holds any entry of that name, even one that cannot be read or is a
// folder, the bare name itself is returned, so that the program fails on it
// exactly as it would without a data folder. Otherwise the file of that name
// in the programs' data folder, share/glutwin beside the bin/ folder that
// holds the running executable (in the build tree as in an installation),
// when there is one; else the bare name again.
//
// Only default names go through here: a name the user typed is opened as
// typed. Inventor's own search list is left alone, so no other open ever
// looks into the data folder.
std::string programDataFile(const std::string& bareName);

#endif
