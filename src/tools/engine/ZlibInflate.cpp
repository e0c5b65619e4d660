/*
 * Inflates a zlib stream block by block into a growing vector. InflateZlib alternates between
 * Feed, which hands over input once the previous block is used up, and inflate, which fills a
 * fixed buffer, until the stream ends, fails, runs out of input or passes the limit. TInflater
 * ties zlib's internal state to the scope, so each return path releases it.
 */
#include "tools/engine/ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace {

// The zlib stream of one call; ended in every case.
class TInflater {
 public:
  TInflater() { FReady = inflateInit(&FStream) == Z_OK; }
  ~TInflater() {
    if (FReady) inflateEnd(&FStream);
  }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  bool Ready() const { return FReady; }
  z_stream& Stream() { return FStream; }

 private:
  // Zeroed before the constructor body runs, since inflateInit reads the allocator and input
  // fields; null allocators select zlib's own.
  z_stream FStream{};
  bool FReady = false;
};

std::string ErrorText(int Status) {
  switch (Status) {
    case Z_DATA_ERROR:
      return "not zlib data, or a damaged stream";
    case Z_MEM_ERROR:
      return "not enough memory to inflate";
    case Z_NEED_DICT:
      return "the stream needs a preset dictionary";
    default:
      return "the zlib stream is truncated";
  }
}

// Moves the next block of input into the stream when it has run dry.
void Feed(z_stream& Stream, const uint8_t* Data, size_t Size, size_t& Offset) {
  if (Stream.avail_in > 0 || Offset >= Size) return;
  const size_t block = std::min(InflateBlockSize, Size - Offset);
  Stream.next_in = const_cast<Bytef*>(Data + Offset);
  Stream.avail_in = static_cast<uInt>(block);
  Offset += block;
}

}  // namespace

TInflateResult InflateZlib(const uint8_t* Data, size_t Size, size_t Limit) {
  TInflateResult result;
  TInflater inflater;
  if (!inflater.Ready()) {
    result.Error = ErrorText(Z_MEM_ERROR);
    return result;
  }
  z_stream& stream = inflater.Stream();
  std::array<uint8_t, InflateBlockSize> block;
  size_t offset = 0;
  int status = Z_OK;
  bool outputFull = false;  // the last call may hold more output back
  while (status == Z_OK) {
    Feed(stream, Data, Size, offset);
    // Used-up input alone does not end the loop: after a completely filled block, inflate may
    // still hold output back.
    if (stream.avail_in == 0 && !outputFull) break;  // the input ended inside the stream
    stream.next_out = block.data();
    stream.avail_out = static_cast<uInt>(block.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_BUF_ERROR) status = Z_OK;  // no progress possible yet: feed more
    const size_t produced = block.size() - stream.avail_out;
    // Data never grows beyond Limit, so this cannot wrap. With Limit 40000, a full first block
    // leaves room for 7232 bytes.
    const size_t room = Limit - result.Data.size();
    result.Data.insert(result.Data.end(), block.begin(), block.begin() + std::min(produced, room));
    outputFull = stream.avail_out == 0;
    if (produced > room) {
      result.Truncated = true;
      break;
    }
  }
  // Input handed over but not read by inflate is subtracted, so bytes behind the stream's end are
  // not counted.
  result.Consumed = offset - stream.avail_in;
  result.Ok = status == Z_STREAM_END || result.Truncated;
  if (!result.Ok) {
    // A status still at Z_OK means that the input ended early, which is reported as a truncated
    // stream.
    result.Error = ErrorText(status == Z_OK ? Z_BUF_ERROR : status);
    result.Data.clear();
  }
  return result;
}
