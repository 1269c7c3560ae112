#include "engine/scene/Node.h"
#include "engine/actions/ActionManager.h"
