/*
 * Merges a picture probe and an inflate result, either of which may be absent, into the viewer's
 * state.
 */
#include "tools/engine/InterpretOutcome.h"

TInterpretOutcome InterpretOutcome(const std::optional<TPictureProbe>& Picture,
                                   const std::optional<TInflatedSize>& Inflated) {
  TInterpretOutcome outcome;
  if (Picture && Picture->Size.Width > 0) {
    outcome.ImageTab = true;
    outcome.Status = PictureStatusText(Picture->Type, Picture->Size.Width, Picture->Size.Height);
  }
  // Must come after the picture branch, whose Status it overwrites; ImageTab is left as set.
  if (Inflated) {
    outcome.ZlibTab = true;
    outcome.ZlibActive = true;
    outcome.Status = InflatedStatusText(*Inflated);
  }
  // Without either result the defaults stand: "No data" and no pages.
  outcome.PagesVisible = outcome.ZlibActive || outcome.ImageTab;
  return outcome;
}

std::string InflatedStatusText(const TInflatedSize& Inflated) {
  return "Data size: " + std::to_string(Inflated.Bytes) + " B" + (Inflated.Truncated ? " (truncated)" : "");
}
