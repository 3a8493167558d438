// Layer check fixture: one level including another (the check must reject this).
#include "levels/level01/Level01Tables.h"
