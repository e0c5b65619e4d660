// Scrolling at a device pixel ratio of 1.
#include "HexScrollPaintTests.h"
