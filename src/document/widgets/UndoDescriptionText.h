#pragma once
// The description of an undo step in the user's language, for the Undo menu item.
#include <QString>
#include <string>

// The engine's default descriptions of the kinds of undo steps are translated; a
// description the editor gave when it recorded the step is in the user's language
// already and comes back unchanged.
QString UndoDescriptionText(const std::string& description);
