/*
 * Tests the owner, the path and the stamps in turn; the first match decides.
 */
#include "document/engine/RecoveryRules.h"

TRecoveryOffer DecideRecovery(const TRecoveryFacts& Facts) {
  if (Facts.OwnerRunning) return TRecoveryOffer::roLeave;
  if (!Facts.HasPath) return Facts.ReadsFile ? TRecoveryOffer::roKeepOrDiscard : TRecoveryOffer::roAsNew;
  // Two empty optionals compare equal, so without the first test a missing record stamp and a
  // missing file would count as a match.
  if (Facts.Recorded && Facts.Disk == Facts.Recorded) return TRecoveryOffer::roApply;
  return Facts.ReadsFile ? TRecoveryOffer::roKeepOrDiscard : TRecoveryOffer::roNewOrDiscard;
}
