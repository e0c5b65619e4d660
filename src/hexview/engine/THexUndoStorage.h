#pragma once
// The undo journal of one document.
#include <cstdint>

class THexUndoStorage {
 public:
  int SuspendCount() const { return FSuspendCount; }
  void BeginUpdate() { ++FSuspendCount; }
  void EndUpdate() {
    if (FSuspendCount > 0) --FSuspendCount;
  }
  void Reset() { FSuspendCount = 0; }

 private:
  int FSuspendCount = 0;
};
