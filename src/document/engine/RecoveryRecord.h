#pragma once
// The unsaved state of one document, as written to a recovery file while the user edits:
// not the whole document but its piece list, the bytes the pieces take from outside the
// original file, and the stamp of that file, so that the edits can be put back over the
// very file they were made to after a crash, and refused over any other.
//
// A document whose unedited bytes are no file's (a new document, a dump), or few enough
// to be written out cheaply, keeps every byte in the record: it can always be recovered,
// as a new document when its file is not the same any more.
//
// Format (integers little-endian): "QLNRCVR" 0x01, u32 version, i64 owner process id, u64
// owner start time, string path, string title, u8 has stamp, u64 device, u64 inode, i64
// size, i64 modification time (ns), i64 caret, u64 piece count, per piece u8 source (0
// the file, 1 the added bytes), i64 offset, i64 length; u64 added length, the added
// bytes; u64 FNV-1a hash of everything before it. Strings are u32 length + UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/FileStamp.h"
#include "hexview/engine/THexPiece.h"

class THexEditView;

// A recovery file that is damaged or not one of ours.
class ERecoveryFormat : public EHexEditor {
 public:
  using EHexEditor::EHexEditor;
};

struct TRecoveryRecord {
  // The process that writes the record and when it started, so that a later process
  // that happens to get the same id is not taken for it.
  int64_t OwnerPid = 0;
  uint64_t OwnerStart = 0;
  // The file the document stands for; empty for a new document or a dump.
  std::string Path;
  // The window's caption, to name a document without a file.
  std::string Title;
  // Path as the edits expect it: with pieces of the file, those pieces are offsets into
  // exactly this file; without, it is the file the document was bound to.
  std::optional<TFileStamp> Stamp;
  int64_t Caret = 0;
  std::vector<THexPiece> Pieces;
  std::vector<uint8_t> Added;

  // Whether any piece takes its bytes from the file at Path.
  bool ReadsFile() const;
  int64_t Size() const;
  bool operator==(const TRecoveryRecord&) const = default;
};

std::string EncodeRecovery(const TRecoveryRecord& Record);
// Raises ERecoveryFormat "Not a recovery file" / "The recovery file is damaged" for bytes
// that are not a whole record.
TRecoveryRecord DecodeRecovery(std::string_view Bytes);

// The record of the document View shows, now, with its caret. Pieces of the original file stay references
// when more than InlineLimit bytes are taken from it; otherwise, and when the unedited
// bytes are no file's, every byte goes into the record. The owner and title are the
// caller's. Raises what reading the document raises (a file another program changed).
//
// The bytes copied into the record are held in memory while it is written, so they are
// capped: a record that would copy more than CopyLimit bytes (a huge paste, a nibble shift
// near the start of a huge file, a large new document) raises ERecoveryTooLarge and the
// caller keeps whatever recovery file it wrote before.
class ERecoveryTooLarge : public EHexEditor {
 public:
  using EHexEditor::EHexEditor;
};
constexpr int64_t DefaultRecoveryCopyLimit = int64_t(256) << 20;
TRecoveryRecord RecoveryOf(const THexEditView& View, int64_t InlineLimit = int64_t(1) << 20,
                           int64_t CopyLimit = DefaultRecoveryCopyLimit);
