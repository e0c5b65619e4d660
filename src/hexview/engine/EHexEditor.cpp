#include "hexview/engine/EHexEditor.h"
