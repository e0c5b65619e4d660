#pragma once
// A progress dialog for long operations that run on the user-interface thread and report
// through the engine's progress callbacks (THexFindProgress, THexProgressEvent): a caption,
// a text, a bar from 0 to Maximum and a Cancel button.
//
// It appears only when the operation is still running after Delay milliseconds, so short
// ones never flash it. While it is shown it is application-modal and every report lets
// pending events run, so the window repaints and Cancel can be clicked while nothing else
// can be touched; before it is shown no events run at all, so the operation's data cannot
// change under it. After Cancel every report answers Cancel.
//
// Typical use, around one operation:
//   TProgressDialog progress(owner, tr("查找"), tr("正在搜索…"));
//   document.Find(..., progress.FindProgress());
//   if (progress.Cancelled()) ...
#include <QProgressDialog>
#include <string>

#include "hexview/engine/THexDocument.h"
#include "hexview/engine/THexFinder.h"

class TProgressDialog : public QProgressDialog {
  Q_OBJECT
 public:
  static constexpr int DefaultDelay = 500;

  TProgressDialog(QWidget* Owner, const QString& Caption, const QString& Text, int Maximum = 100,
                  int Delay = DefaultDelay);

  // One report: moves the bar to Position and sets Cancel when the user has cancelled.
  void Report(int Position, bool& Cancel);
  bool Cancelled() const { return wasCanceled(); }
  // Handlers that report here, for the engine's searches and for document progress.
  THexFindProgress FindProgress();
  THexProgressEvent ProgressEvent();
};
