#include "PlayHud.h"

#include "DataManager.h"
#include "GameData.h"
