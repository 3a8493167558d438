#pragma once
// Layer check fixture: the engine reaching up into the puzzles (the check must reject this).
#include "puzzles/ClipParts.h"
