#pragma once
#include "framework/window.h"

class Window3 : public fw::Implicit<Window3> {
  Q_OBJECT
 public:
  Window3() : fw::Implicit<Window3>(fw::FrameType::Document) {}
};

