#include "framework/app.h"
#include "framework/x11/program_connection.h"

// The program's entry, in its own library so tests can leave it out. The X
// connection lasts for the program's run.
int main(int argc, char** argv)
{
    x11::ProgramConnection connection;
    return AfxWinMain(argc, argv);
}
