/*
 * A movable modal window, shown by the About menu command.
 */
#pragma once
#include "framework/window.h"

class AboutWindow : public fw::Implicit<AboutWindow> {
  Q_OBJECT
 public:
  AboutWindow() : fw::Implicit<AboutWindow>(fw::FrameType::MovableModal) {}
};

