#pragma once
// Message boxes and file dialogs that answer from a script, for tests of windows that ask
// the user something. Every box shown is recorded; an unexpected question (an empty
// script) answers Cancel and an unexpected dialog is cancelled, so a test never blocks.
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"

class TScriptedMessages : public TMessageService {
 public:
  std::deque<QMessageBox::StandardButton> Answers;
  std::vector<TMessage> Shown;
  // Runs as each box is shown, for tests that look at the windows around it.
  std::function<void(const TMessage&)> OnShow;

  int Count(TMessageKind Kind) const {
    int n = 0;
    for (const TMessage& m : Shown) n += m.Kind == Kind;
    return n;
  }

 protected:
  QMessageBox::StandardButton Show(const TMessage& Message) override {
    Shown.push_back(Message);
    if (OnShow) OnShow(Message);
    if (Message.Kind != TMessageKind::mkQuestion) return QMessageBox::Ok;
    if (Answers.empty()) return QMessageBox::Cancel;
    const QMessageBox::StandardButton answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

class TScriptedFileDialogs : public TFileDialogs {
 public:
  // Each entry answers one dialog; an empty entry cancels it.
  std::deque<QStringList> OpenAnswers;
  std::deque<QString> SaveAnswers;
  int OpenCount = 0;
  int SaveCount = 0;
  QStringList OpenFolders;

 protected:
  QStringList RunOpenDialog(const QString& Folder, bool) override {
    ++OpenCount;
    OpenFolders << Folder;
    if (OpenAnswers.empty()) return {};
    QStringList answer = OpenAnswers.front();
    OpenAnswers.pop_front();
    return answer;
  }
  QString RunSaveDialog(const QString&) override {
    ++SaveCount;
    if (SaveAnswers.empty()) return {};
    QString answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    return answer;
  }
};
