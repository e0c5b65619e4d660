#pragma once
// The hex control's properties that every document window shares through the settings
// store (the last window closed wins). Each stored value goes through the control's own
// setter; a value it refuses, or one that is missing or damaged, leaves the control's
// current value in place.
class THexDocument;
class TQuillonSettings;

// Properties the control keeps outside its document.
struct TControlLook {
  bool DrawGridLines = false;
  bool DrawGutter3D = true;
};

void RestoreEditorSettings(const TQuillonSettings& Store, THexDocument& Document, TControlLook& Look);
void StoreEditorSettings(TQuillonSettings& Store, const THexDocument& Document, const TControlLook& Look);
