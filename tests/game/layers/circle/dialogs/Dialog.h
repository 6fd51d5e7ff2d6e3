#pragma once
// A dialog reaching back into its table closes a circle: refused.
#include "table/Table.h"
