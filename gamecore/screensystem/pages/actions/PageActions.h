#pragma once
// The six kinds of page action, in the order a page runs their groups: text, active state, size,
// anchored position, fade, scale.
#include "gamecore/screensystem/pages/actions/ChangeAnchoredPosition.h"
#include "gamecore/screensystem/pages/actions/ChangeFade.h"
#include "gamecore/screensystem/pages/actions/ChangeObjectActive.h"
#include "gamecore/screensystem/pages/actions/ChangeScale.h"
#include "gamecore/screensystem/pages/actions/ChangeSize.h"
#include "gamecore/screensystem/pages/actions/ChangeText.h"
