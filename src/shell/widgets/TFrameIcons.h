#pragma once
// The frame's icons: the desktop's icon theme where it has one of the name, else our
// own drawing from the program's resources.
#include <QIcon>

class TFrameIcons {
 public:
  enum TIcon {
    fiNew,
    fiOpen,
    fiMemoryDump,
    fiDiskDump,
    fiSave,
    fiPrint,
    fiCascade,
    fiTileHorizontal,
    fiTileVertical,
    fiExit,
    fiProgram
  };

  static QIcon Get(TIcon icon);
  // The icon list of document windows: 0 file, 2 disk sectors, 3 memory or firmware
  // table; any other index (a new document has -1) gives no icon.
  static QIcon Document(int index);
};
