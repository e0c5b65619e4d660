// The document's model run (tests/hexview/DocumentModelRun.h) with its decisions taken from
// the input: edits, undos and redos as deep as they go, saves and reloads on a document whose
// store is tuned tiny, checked after every step against a plain vector and, after every undo
// and redo, against the whole state from before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../tests/hexview/DocumentModelRun.h"
#include "FuzzInput.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char tmpl[] = "/tmp/quillon-model-fuzz-XXXXXX";
    fuzz::Check(mkdtemp(tmpl) != nullptr);
    return std::string(tmpl);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  hexview_model::TModelRun run([&](int Lo, int Hi) { return in.Range(Lo, Hi); }, Folder());
  // Past the end the input reads as zeros: a run stops soon after it.
  const int steps = static_cast<int>(Size / 2) + 1;
  fuzz::Check(run.Run(steps < 400 ? steps : 400).empty());
  return 0;
}
