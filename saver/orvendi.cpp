// The screen saver program: its one application object.
#include "saver/orvendi_app.h"

COrvendiApp theApp;
