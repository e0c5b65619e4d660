#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn at run time so the program carries no image files.

// The program icon: a red disc with a white exclamation mark.
QIcon ProgramIcon();

// The coloured column at the left of the Lookup and About pages.
QPixmap PictureColumn(int height);
