#pragma once
#include "Classes/GameScene.h"
