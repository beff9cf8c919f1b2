#include "framework/app.h"

// The program's entry, in its own library so tests can leave it out.
int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
