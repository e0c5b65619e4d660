#pragma once
// What a path names, so that a refusal to open it can say why: a folder or a named pipe
// is no file to edit, and "does not exist" would send the user looking in the wrong place.
#include <string>

enum class TPathKind { Missing, RegularFile, Folder, NamedPipe, CharacterDevice, BlockDevice, Socket, Other };

// Follows symbolic links; a link whose target is gone is Missing.
TPathKind ClassifyPath(const std::string& Path);
