#include "PlayPrize.h"

#include "DataManager.h"
#include "GameScene.h"
#include "PlayHud.h"
