// quillon-cli dump --as and decode: bytes as source code, hexadecimal or base64 text, and
// such text back to bytes, with the editor's "copy as" and "paste as" rules.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ByteRange.h"
#include "cli/Commands.h"
#include "cli/OutputFile.h"
#include "cli/TInputFile.h"
#include "cli/TOutputBuffer.h"
#include "hexview/engine/HexCodeText.h"

// Converts between bytes and their text forms in both directions, moving input in blocks of at
// most 256 KiB. CmdDumpAs streams a range of a file through an encoder and writes the text as it
// goes. CmdDecode instead collects every decoded byte in memory and calls WriteOutput only after
// the decoder's Finish has accepted the text, so malformed input produces no output. Its memory
// use therefore grows with the decoded size, while the dump's does not depend on the length of the
// range.
const char* const DecodeHelp =
    "usage: quillon-cli decode --from hex|base64 [TEXTFILE] [-o OUT]\n"
    "\n"
    "Reads hexadecimal or base64 text from TEXTFILE (standard input when it is left out)\n"
    "and writes its bytes to OUT, or to standard output. The reading is strict, as a paste\n"
    "in the editor: a character that does not belong is an error naming its line and\n"
    "column, and then nothing is written (an existing OUT is left as it was).\n"
    "\n"
    "options:\n"
    "  --from hex     hexadecimal digits of either case, two per byte; blanks, line breaks\n"
    "                 and commas separate runs of digits, each run of an even length; a\n"
    "                 byte may be written 0x4D or \\x4d (exactly two digits)\n"
    "  --from base64  the standard alphabet (A-Z a-z 0-9 + /) with \"=\" padding, which may\n"
    "                 be left out; blanks and line breaks are ignored\n"
    "  -o OUT         write to OUT instead of standard output\n";

namespace {

// Reads in blocks that stay in the processor's cache between the read and the encoder.
constexpr size_t BlockSize = size_t(256) << 10;

// Needs "--as" to be present: the value is dereferenced unchecked, so the caller must have tested
// for the option.
THexCodeForm FormOption(const TCliArgs& Options) {
  const std::string name = *Options.Value("--as");
  const auto form = HexCodeFormByName(name);
  if (!form)
    throw ECliUsage("unknown --as form '" + name + "' (c, python, rust, go, hex, spaced-hex, base64)");
  return *form;
}

THexTextSyntax SyntaxOption(const TCliArgs& Options) {
  const auto name = Options.Value("--from");
  if (!name) throw ECliUsage("missing --from hex|base64");
  if (*name == "hex") return THexTextSyntax::Hex;
  if (*name == "base64") return THexTextSyntax::Base64;
  throw ECliUsage("unknown --from syntax '" + *name + "' (hex, base64)");
}

// Feeds the whole text of Source (a file, or standard input when empty) to Decoder.
void DecodeSource(const std::string& Source, THexTextDecoder& Decoder, std::vector<uint8_t>& Bytes) {
  // One buffer serves all reads. Block ends fall anywhere in the text, even between the two digits
  // of a byte, so a single decoder has to see all pieces in order.
  std::string block(BlockSize, '\0');
  if (Source.empty()) {
    for (size_t got; (got = std::fread(block.data(), 1, block.size(), stdin)) > 0;)
      Decoder.Add(std::string_view(block.data(), got), Bytes);
    // fread returns 0 both at the end and on an error; only ferror tells them apart. Without this
    // test a failed read would pass for a complete, shorter text.
    if (std::ferror(stdin)) throw std::runtime_error("cannot read standard input");
  } else {
    const TInputFile file(Source);
    for (int64_t at = 0; at < file.Size();) {
      const auto piece = static_cast<size_t>(std::min<int64_t>(file.Size() - at, BlockSize));
      file.ReadExactly(block.data(), piece, at);
      Decoder.Add(std::string_view(block.data(), piece), Bytes);
      at += static_cast<int64_t>(piece);
    }
  }
  // Runs once for either source, even when the input was empty and Add was never called.
  Decoder.Finish(Bytes);
}

}  // namespace

int CmdDumpAs(const TCliArgs& Options) {
  const THexCodeForm form = FormOption(Options);
  // The upper bound makes the later cast to int lossless. Presence is what the next test looks at,
  // so "--wrap 0" with another form is an error as well.
  const auto wrap = Options.Number("--wrap", 0, INT32_MAX);
  if (wrap && form != THexCodeForm::Base64) throw ECliUsage("--wrap is for --as base64 only");
  // The results are dropped on purpose: the calls throw on a malformed number before the file is
  // opened, so a usage error wins over an unreadable file. StartCountRange works out the range
  // itself.
  Options.Number("--start", 0);
  Options.Number("--count", 0);
  // The caller must have made sure that there is a positional argument.
  const TInputFile file(Options.Positional()[0]);
  const TByteRange range = StartCountRange(Options, file.Size(), file.Path());

  // The encoder is told the total length up front, so the range has to be settled before this.
  THexCodeEncoder encoder(form, static_cast<uint64_t>(range.Count), static_cast<int>(wrap.value_or(0)));
  TOutputBuffer out;
  std::string text;
  encoder.Begin(text);
  std::vector<uint8_t> block(
      static_cast<size_t>(std::min<int64_t>(BlockSize, std::max<int64_t>(range.Count, 1))));
  // A range of 600000 bytes is read as 262144, 262144 and 75712. An empty range skips the loop,
  // and what Begin put in text then goes out together with the text from Finish.
  for (int64_t at = range.Start; at < range.End();) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(range.End() - at, BlockSize));
    file.ReadExactly(block.data(), piece, at);
    encoder.Add(block.data(), piece, text);
    out.Append(text);
    // Begin, Add and Finish share this string; without clearing it, earlier pieces would be
    // written again.
    text.clear();
    at += static_cast<int64_t>(piece);
  }
  encoder.Finish(text);
  out.Append(text + "\n");
  out.Flush();
  return 0;
}

int CmdDecode(const TCliArgList& Args) {
  const TCliArgs options(Args, {"--from", "-o"}, {});
  const THexTextSyntax syntax = SyntaxOption(options);
  const auto output = OutputFile(options);
  if (options.Positional().size() > 1) throw ECliUsage("more than one TEXTFILE given");
  // An empty name stands for standard input, both in DecodeSource and in the error message below.
  const std::string source = options.Positional().empty() ? std::string() : options.Positional()[0];

  THexTextDecoder decoder(syntax);
  std::vector<uint8_t> bytes;
  // Only decoding errors get the source's name and the note added; a failure to read passes
  // through with its own message.
  try {
    DecodeSource(source, decoder, bytes);
  } catch (const EHexTextDecode& e) {
    throw std::runtime_error((source.empty() ? std::string("standard input") : source) + ": " + e.what() +
                             "; nothing was written");
  }
  WriteOutput(
      output,
      [&](std::ostream& Out) {
        Out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      },
      0666);
  return 0;
}
