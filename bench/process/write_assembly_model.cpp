// Writes the generated assembly model (AssemblyModel.h) as an Inventor file,
// which the whole-process benchmarks then open as a user's file. Generated at
// bench time into a scratch folder, never kept.
//
// usage: write_assembly_model FILE

#include "AssemblyModel.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    SoDB::init();
    SoSeparator* model = makeAssemblyModel();
    model->ref();
    SoOutput output;
    if (!output.openFile(argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    SoWriteAction write(&output);
    write.apply(model);
    output.closeFile();
    model->unref();
    return 0;
}
