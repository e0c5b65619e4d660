#pragma once
// Runs a print job from the shell (quillon --print): the file is opened in a document
// window that is never shown, with the print settings the preview last stored, and its
// pages go through the same job as the preview's Print button into a PDF file. Messages
// go to standard error. Needs a QApplication (the offscreen platform will do).
#include "shell/engine/TPrintCommandLine.h"

// 0 when every page was written, 1 when the file could not be opened or printed.
int RunPrintCommand(TPrintCommand Job);
