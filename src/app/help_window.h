/*
 * A document-framed window, shown by the Help Manual menu command.
 */
#pragma once
#include "framework/window.h"

class HelpWindow : public fw::Implicit<HelpWindow> {
  Q_OBJECT
 public:
  HelpWindow() : fw::Implicit<HelpWindow>(fw::FrameType::Document) {}
};

