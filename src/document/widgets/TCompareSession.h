#pragma once
// A document window's comparison with another window's control: starting it by position or
// aligned (which ends marking zeros), moving the caret to the next or previous difference,
// copying the difference at the caret to the partner, and the partner's view following
// this one across the gaps of an aligned comparison. The colouring itself is TCellHooks'.
//
// Commands that change a document run through the handed Run (which shows their error and
// the window's new state).
#include <QObject>
#include <functional>

#include "document/engine/TAlignedHunks.h"

class QAction;
class TCellHooks;
class THexEditorEx;
class TMessageService;

class TCompareSession : public QObject {
  Q_OBJECT
 public:
  using TRun = std::function<void(const std::function<void()>& Command)>;
  // MarkZeros is the Tools item that marks zero bytes.
  TCompareSession(THexEditorEx& Hexed, TCellHooks& Hooks, QAction& MarkZeros, TMessageService& Messages,
                  TRun Run, QObject* Parent = nullptr);

  void Start(THexEditorEx& Partner);
  void StartAligned(THexEditorEx& Partner, TAlignSide Side);
  // The partner's bytes changed: their differences show here at once.
  void PartnerChanged(const THexEditorEx& Partner);
  void Clear();
  THexEditorEx* CompareWith() const;
  void GotoDifference(bool Forward);
  void CopyDifferenceToPartner();
  void FollowInPartner();

 private:
  THexEditorEx& FHexed;
  TCellHooks& FHooks;
  QAction& FMarkZeros;
  TMessageService& FMessages;
  TRun FRun;
};
