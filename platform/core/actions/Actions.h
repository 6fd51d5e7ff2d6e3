#pragma once
// Every timed action, for code that uses several kinds. Each is made with its
// static create() and run with Node::runAction.
#include "actions/Animate.h"
#include "actions/BasicActions.h"
#include "actions/Containers.h"
#include "actions/Eases.h"
#include "actions/InstantActions.h"
