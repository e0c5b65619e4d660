#include "tools/engine/ECalculate.h"
