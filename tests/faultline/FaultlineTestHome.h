#pragma once

#include <string>

// The private home folder of this test run; config is "<home>/config", data
// "<home>/data".
const std::string& FaultlineTestHome();
