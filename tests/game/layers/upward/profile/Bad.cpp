// The profile reaching up into a screen: the build must refuse it.
#include "table/Screen.h"
