// Recovery files from arbitrary bytes: a decode either refuses them or gives a record whose
// encoding is exactly those bytes; a record built from the input reads back as it was; and
// its pieces, put into a document over an original of some size, either are refused with
// the document left as it was or give a document of the record's size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "document/engine/RecoveryRecord.h"
#include "hexview/engine/THexEditView.h"

namespace {

using fuzz::Check;

void CheckDecode(std::string_view Bytes) {
  TRecoveryRecord record;
  try {
    record = DecodeRecovery(Bytes);
  } catch (const ERecoveryFormat&) {
    return;
  }
  Check(EncodeRecovery(record) == Bytes);
}

TRecoveryRecord BuiltRecord(fuzz::TFuzzInput& In) {
  TRecoveryRecord record;
  record.OwnerPid = In.I32();
  record.OwnerStart = In.U32();
  const std::vector<uint8_t> path = In.Bytes(40);
  record.Path.assign(path.begin(), path.end());
  if (In.Flag()) record.Stamp = TFileStamp{{In.U32(), In.U32()}, In.I32(), In.I32()};
  record.Caret = In.I32();
  const int pieces = In.Range(0, 12);
  for (int i = 0; i < pieces; ++i)
    record.Pieces.push_back({In.Flag() ? psOriginal : psAdded, In.Range(-2, 70), In.Range(-2, 70)});
  record.Added = In.Bytes(64);
  return record;
}

void CheckApply(const TRecoveryRecord& Record, int OriginalSize) {
  THexViewedDocument doc;
  doc.NewDocument("<new>");
  if (OriginalSize > 0) {
    const std::vector<uint8_t> original(static_cast<size_t>(OriginalSize), 0x5A);
    doc.InsertBuffer(original.data(), OriginalSize, 0);
  }
  const int64_t before = doc.Size();
  try {
    doc.ApplyRecoveredPieces(Record.Pieces, Record.Added);
  } catch (const EHexEditor&) {
    Check(doc.Size() == before);
    return;
  }
  Check(doc.Size() == Record.Size());
  Check(doc.Modified());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckDecode(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::TFuzzInput in(data, size);
  const TRecoveryRecord record = BuiltRecord(in);
  const std::string bytes = EncodeRecovery(record);
  Check(DecodeRecovery(bytes) == record);
  CheckDecode(bytes);
  CheckApply(record, in.Range(0, 64));
  return 0;
}
