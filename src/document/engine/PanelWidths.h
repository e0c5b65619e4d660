#pragma once
// How wide the inspector opens beside the hex view when the user has not chosen a width.

// The smallest width the inspector is narrowed to for the hex view's sake.
constexpr int InspectorMinimumWidth = 242;

// The inspector's first width in a window whose two panels share Available pixels: as wide
// as its values need (Preferred), narrowed as far as needed for the hex view to show whole
// rows (HexNeeds pixels) when the window is too narrow for both, but never below
// InspectorMinimumWidth (nor above Preferred, when that is smaller still).
int FirstInspectorWidth(int Available, int Preferred, int HexNeeds);
