#pragma once
// The hex view's print settings as the document windows keep them: the window's own
// defaults (margins 20, 15, 25, 25 mm, selected bytes marked, cell backgrounds printed, a
// small fixed-pitch print font instead of the view's font), and their place in the settings
// store, shared by every document window like the view's other stored properties. A value
// that is missing or damaged leaves the current one.
class THexPrintSettings;
class TQuillonSettings;

void ApplyPrintDefaults(THexPrintSettings& Settings);
void RestorePrintSettings(const TQuillonSettings& Store, THexPrintSettings& Settings);
void StorePrintSettings(TQuillonSettings& Store, const THexPrintSettings& Settings);
