/*
 * Three movable modal windows, each built on fw::Implicit and adding no members of its own.
 */
#pragma once
#include "framework/window.h"

class Window2 : public fw::Implicit<Window2> {
  Q_OBJECT
 public:
  Window2() : fw::Implicit<Window2>(fw::FrameType::MovableModal) {}
};

class WindowDropAbfrage : public fw::Implicit<WindowDropAbfrage> {
  Q_OBJECT
 public:
  WindowDropAbfrage() : fw::Implicit<WindowDropAbfrage>(fw::FrameType::MovableModal) {}
};

/* Shown by the Preferences menu command through instance(). */
class ImportSettings : public fw::Implicit<ImportSettings> {
  Q_OBJECT
 public:
  ImportSettings() : fw::Implicit<ImportSettings>(fw::FrameType::MovableModal) {}
};

