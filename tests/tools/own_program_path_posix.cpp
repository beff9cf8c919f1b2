/*
 * Answers the link through which Linux leads a process to its own executable.
 */
#include "tests/tools/own_program_path.h"

const char* OwnProgramPath()
{
    return "/proc/self/exe";
}
