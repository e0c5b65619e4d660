#pragma once
// Moving a document's bytes between its store and files or streams, in chunks of
// CopyChunkSize bytes with progress. The document decides what the copies mean for its
// state; these functions only copy and check.
//
// Progress is reported when the whole percentage changes (halves rounded to even) and always
// before the last chunk, as 100; a copy of 0 bytes reports nothing. The progress callback
// stops a copy by throwing.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "hexview/engine/AtomicFileWriter.h"
#include "hexview/engine/THexByteStore.h"

constexpr int HexCopyChunkSize = 61440;
using THexCopyProgress = std::function<void(int Percent)>;

// Runs Step over Total bytes, Chunk bytes at a time from Done, reporting progress before each.
void CopyInChunks(int64_t Total, const THexCopyProgress& Progress,
                  const std::function<void(int64_t Done, int64_t Chunk)>& Step);
// The same reports at the same places, with one Step for all the chunks from one report to
// the next: a copy the kernel makes is then asked for in runs of about a percent.
void CopyInSpans(int64_t Total, const THexCopyProgress& Progress,
                 const std::function<void(int64_t Done, int64_t Count)>& Step);

// "the data holds N bytes; at most M bytes can be read at once", M being MaxSize
std::string HexTooLargeText(int64_t Size, int64_t MaxSize);

// Checks that FileName can be loaded: it opens for reading and is a regular file or a block
// device, whatever its size. Refusals raise EFOpenError "Cannot open NAME.\r\n(reason.)".
// Returns whether the file also opens for writing.
bool CheckFileForLoading(const std::string& FileName);

// The size of a seekable stream, refused with EHexEditor "Cannot read NAME: ..." when it
// cannot be determined or exceeds MaxSize (a stream is read whole into memory). Leaves the stream at 0 with
// its state as it was.
int64_t MeasureStream(std::istream& Stream, const std::string& Name, int64_t MaxSize);

// Makes Data the Size bytes of Stream from position 0. A stream that ends early raises
// "Cannot read NAME: the data ended early."; what the stream's buffer throws passes on
// unchanged. Data then holds an unspecified part of the bytes. The stream's exception mask
// and state are restored in every case.
void ReadStream(std::istream& Stream, int64_t Size, std::vector<uint8_t>& Data, const std::string& Name,
                const THexCopyProgress& Progress);

// Hands Count bytes of Data from Start to Sink (bounds-checked before anything is handed);
// the runs of files the store's sources read go to the sink's Copy where it has one.
void WriteRange(const THexByteStore& Data, int64_t Start, int64_t Count, const TAtomicWriteSink& Sink,
                const THexCopyProgress& Progress);
