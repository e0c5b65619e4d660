/*
 * Checks that a thrown EHexEditor, caught as std::exception, gives its message through what().
 */
#include <gtest/gtest.h>

#include "hexview/engine/EHexEditor.h"

TEST(EHexEditor, CarriesItsMessage) {
  try {
    throw EHexEditor("Invalid bookmark index");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Invalid bookmark index");
  }
}
