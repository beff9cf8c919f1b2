#pragma once

// The path of this program's own file, found without argv[0].
const char* OwnProgramPath();
