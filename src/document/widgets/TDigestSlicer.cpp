#include "document/widgets/TDigestSlicer.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Small enough that one step stays well under a millisecond.
constexpr size_t StepBytes = size_t(256) << 10;

}  // namespace

TDigestSlicer::TDigestSlicer(QObject* Parent)
    : QObject(Parent), FTimer(new QTimer(this)), FPause(new QTimer(this)) {
  // A zero interval runs once per turn of the event loop, after the pending events.
  FTimer->setInterval(0);
  connect(FTimer, &QTimer::timeout, this, &TDigestSlicer::Slice);
  FPause->setSingleShot(true);
  FPause->setInterval(DefaultPauseMilliseconds);
  connect(FPause, &QTimer::timeout, this, [this] { Activate(dtWhole); });
}

void TDigestSlicer::SetPauseMilliseconds(int Value) {
  FPause->setInterval(Value);
}

void TDigestSlicer::StartWhole(const THexByteSource& Source) {
  FPause->stop();
  FWhole.Start(Source);
  Activate(dtWhole);
}

void TDigestSlicer::WholeChanged(int64_t From) {
  if (!FWhole.Started() || From < 0) return;
  FWhole.Changed(From);
  // The pause is for typing in a large document; a short rest costs less than the wait.
  if (FWhole.Left() <= static_cast<int64_t>(StepBytes)) {
    FPause->stop();
    Activate(dtWhole);
    return;
  }
  FActive[dtWhole] = false;
  FShownPercent[dtWhole] = -1;
  Report(dtWhole);
  FPause->start();
}

void TDigestSlicer::StartSelection(const THexByteSource& Source, int64_t Pos, int64_t Count) {
  FSelection.Start(Source, Pos, Count);
  Activate(dtSelection);
}

void TDigestSlicer::StopSelection() {
  FActive[dtSelection] = false;
  FSelection = TDigestPass();
  if (!FActive[dtWhole]) FTimer->stop();
}

bool TDigestSlicer::Running(TTarget Target) const {
  if (Target == dtSelection) return FActive[dtSelection];
  return FActive[dtWhole] || FPause->isActive();
}

int TDigestSlicer::Percent(TTarget Target) const {
  return Target == dtWhole ? FWhole.Percent() : FSelection.Percent();
}

void TDigestSlicer::Activate(TTarget Target) {
  FActive[Target] = true;
  FShownPercent[Target] = -1;
  Report(Target);
  FTimer->start();
}

void TDigestSlicer::Report(TTarget Target) {
  const int percent = Percent(Target);
  if (percent == FShownPercent[Target]) return;
  FShownPercent[Target] = percent;
  if (OnProgress) OnProgress(Target, percent);
}

void TDigestSlicer::Slice() {
  QElapsedTimer clock;
  clock.start();
  // The selection first: it is what the user is looking at, and usually small.
  for (const TTarget target : {dtSelection, dtWhole}) {
    if (!FActive[target] || SliceOf(target, clock)) continue;
    FActive[target] = false;
    if (OnFailed) OnFailed(target);
  }
  if (!FActive[dtWhole] && !FActive[dtSelection]) FTimer->stop();
}

bool TDigestSlicer::SliceOf(TTarget Target, const QElapsedTimer& Clock) {
  try {
    while (FActive[Target] && Clock.elapsed() < FSliceMs) {
      if (!StepOf(Target)) continue;
      FActive[Target] = false;
      if (OnDone) OnDone(Target, Target == dtWhole ? FWhole.Texts() : FSelection.Texts());
    }
    if (FActive[Target]) Report(Target);
    return true;
  } catch (const std::exception&) {
    // The bytes could not be read (a device that failed, a file cut short under us).
    return false;
  }
}

bool TDigestSlicer::StepOf(TTarget Target) {
  return Target == dtWhole ? FWhole.Step(StepBytes) : FSelection.Step(StepBytes);
}
