#include "tests/tools/own_program_path.h"

#include <cstdlib>

// The C runtime keeps the module's full path from its start.
const char* OwnProgramPath()
{
    return _pgmptr;
}
