// Every action in one include, for scenes that build animations.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animation.h"
#include "engine/actions/InstantActions.h"
