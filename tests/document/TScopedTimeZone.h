#pragma once
// Sets the TZ variable for as long as it lives and puts the old value back afterwards, so
// that local-time readings can be checked in a zone chosen by the test.
#include <time.h>

#include <cstdlib>
#include <string>

// Central Europe: one hour east of UTC in winter, two in summer (from the last Sunday of
// March, 01:00 UTC, to the last Sunday of October, 01:00 UTC). A zone with daylight saving
// shows a reading that takes the offset of the wrong moment; a fixed one cannot.
inline constexpr const char* CentralEuropeZone = "CET-1CEST,M3.5.0,M10.5.0/3";

class TScopedTimeZone {
 public:
  explicit TScopedTimeZone(const char* Zone) {
    const char* old = std::getenv("TZ");
    FHadOld = old != nullptr;
    if (FHadOld) FOld = old;
    setenv("TZ", Zone, 1);
    tzset();
  }
  ~TScopedTimeZone() {
    if (FHadOld)
      setenv("TZ", FOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TScopedTimeZone(const TScopedTimeZone&) = delete;
  TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

 private:
  std::string FOld;
  bool FHadOld = false;
};
