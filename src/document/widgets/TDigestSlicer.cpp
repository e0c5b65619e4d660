#include "document/widgets/TDigestSlicer.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Small enough that one step stays well under a millisecond.
constexpr size_t StepBytes = size_t(256) << 10;

}  // namespace

TDigestSlicer::TDigestSlicer(QObject* Parent) : QObject(Parent), FTimer(new QTimer(this)) {
  // A zero interval runs once per turn of the event loop, after the pending events.
  FTimer->setInterval(0);
  connect(FTimer, &QTimer::timeout, this, &TDigestSlicer::Slice);
}

void TDigestSlicer::Start(TTarget Target, const THexByteSource& Source, int64_t Pos, int64_t Count) {
  FPasses[Target].Start(Source, Pos, Count);
  FActive[Target] = true;
  FTimer->start();
}

void TDigestSlicer::Stop(TTarget Target) {
  FActive[Target] = false;
  FPasses[Target] = TDigestPass();
  if (!FActive[dtWhole] && !FActive[dtSelection]) FTimer->stop();
}

void TDigestSlicer::Slice() {
  QElapsedTimer clock;
  clock.start();
  // The selection first: it is what the user is looking at, and usually small.
  for (const TTarget target : {dtSelection, dtWhole}) {
    while (FActive[target] && clock.elapsed() < FSliceMs) {
      if (!FPasses[target].Step(StepBytes)) continue;
      FActive[target] = false;
      if (OnDone) OnDone(target, FPasses[target].Texts());
    }
  }
  if (!FActive[dtWhole] && !FActive[dtSelection]) FTimer->stop();
}
