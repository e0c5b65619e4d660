/*
 * Creation is lazy: showing the viewer builds it through Create, which applies the stored limit
 * and place before the first refresh. SaveSettings reads both back from the live window, so a
 * session without a viewer leaves the stored values alone.
 */
#include "shell/widgets/TInterpreterHost.h"

#include <QWidget>

#include "document/widgets/TQuillonSettings.h"
#include "tools/widgets/Twnd_hex_Interpret.h"

namespace {
const QString kWindow = QStringLiteral("mdi_hex_Interpret");
}

TInterpreterHost::TInterpreterHost(QWidget* Frame) : QObject(Frame), FFrame(Frame) {}

TInterpreterHost::~TInterpreterHost() = default;

void TInterpreterHost::Create() {
  FWindow = new Twnd_hex_Interpret(FFrame);
  const TQuillonSettings settings(kWindow);
  const int limitMB =
      settings.ReadInt(QStringLiteral("InflateLimitMB"), DefaultInflateLimitMB, 1, MaxInflateLimitMB);
  // Megabytes to bytes: 256 << 20 is 268435456, and the upper bound 2047 gives 2146435072, just
  // under 2^31.
  FWindow->SetInflateLimit(static_cast<size_t>(limitMB) << 20);
  // Empty or unusable bytes make this false, and the window is centred instead.
  if (FWindow->restoreGeometry(settings.ReadBytes(QStringLiteral("Geometry")))) return;
  QRect place = FWindow->geometry();
  place.moveCenter(FFrame->frameGeometry().center());
  FWindow->move(place.topLeft());
}

void TInterpreterHost::ShowInterpreter(const THexViewedDocument& Document) {
  if (FWindow == nullptr) Create();
  FWindow->RefreshFrom(Document);
  FWindow->show();
  FWindow->raise();
  FWindow->activateWindow();
}

void TInterpreterHost::SaveSettings() const {
  if (FWindow == nullptr) return;
  TQuillonSettings settings(kWindow);
  settings.WriteBytes(QStringLiteral("Geometry"), FWindow->saveGeometry());
  settings.WriteInt(QStringLiteral("InflateLimitMB"), static_cast<int>(FWindow->InflateLimit() >> 20));
}
