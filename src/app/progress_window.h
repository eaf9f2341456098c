/*
 * Declares a window type that opens as a movable modal frame.
 */
#pragma once
#include "framework/window.h"

class WindowProgesBar : public fw::Implicit<WindowProgesBar> {
  Q_OBJECT
 public:
  WindowProgesBar() : fw::Implicit<WindowProgesBar>(fw::FrameType::MovableModal) {}
};

