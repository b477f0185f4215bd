// Windows takes a program's icon and grouping from the executable itself.
#include "desktop.h"

void describeWindowToDesktop() {}
