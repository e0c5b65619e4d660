#pragma once
// The hex control's properties that every document window shares through the settings
// store (the last window closed wins). Each stored value goes through the control's own
// setter; a value it refuses, or one that is missing or damaged, leaves the control's
// current value in place.
class TCustomHexEditor;
class TQuillonSettings;

void RestoreEditorSettings(const TQuillonSettings& Store, TCustomHexEditor& Control);
void StoreEditorSettings(TQuillonSettings& Store, const TCustomHexEditor& Control);
