#pragma once
// The table.
#include "dialogs/Dialog.h"
