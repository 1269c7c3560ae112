// shared by two suites
#include "Sandbox.h"
