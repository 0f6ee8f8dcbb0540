#ifndef TESTS_SUPPORT_E2E_E2E_H
#define TESTS_SUPPORT_E2E_E2E_H

// Everything an end-to-end test needs, in one include.
#include "Colour.h"
#include "Command.h"
#include "ErrorOutput.h"
#include "Geometry.h"
#include "Image.h"
#include "Input.h"
#include "PicturesOnFailure.h"
#include "ProcessTree.h"
#include "Program.h"
#include "ProgramUnderTest.h"
#include "PseudoTerminal.h"
#include "Screenshot.h"
#include "StartedProgram.h"
#include "TableRow.h"
#include "TemporaryDirectory.h"
#include "UnprivilegedRun.h"
#include "VirtualDisplay.h"
#include "Wait.h"
#include "Window.h"
#include "WindowCreationWatch.h"
#include "WindowManagerClose.h"

#endif
