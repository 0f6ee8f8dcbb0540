#ifndef APPS_COMMON_PROGRAMDATA_H
#define APPS_COMMON_PROGRAMDATA_H

// Adds the programs' data directory, "share/glutwin" beside the folder that
// holds the running executable, to the end of Inventor's file search list.
// The current directory stays first, so a file of the same name there still
// wins. Call it after GlutMaster::init, which initialises Inventor.
void addProgramDataDirectory();

#endif
