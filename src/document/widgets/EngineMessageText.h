#pragma once
// The engines speak English: their messages (a file that cannot be opened, a document that
// would grow too large, a disk that cannot be read) reach the windows as English text. This
// table knows each message's wording, with %1, %2, ... where it names a file, a number or a
// system's reason, and shows it in the interface's language: the Chinese comes from our
// catalogue (context "EngineMessage"), and the parts a message names are looked up in turn,
// so a reason that is itself an engine message is translated too. A message the table does
// not know is shown as it is.
#include <QString>
#include <string>

QString EngineMessageText(const std::string& Message);

// The wordings the table knows, for the tests.
int EngineMessageCount();
const char* EngineMessageWording(int Index);
