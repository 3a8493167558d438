// Layer check fixture: a level including its own files and lower layers (allowed).
#include "engine/GameClip.h"
#include "levels/level01/Level01Tables.h"
