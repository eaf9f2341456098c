#pragma once
// The Help window: a fixed German help text in a read-only field.
#include <QString>

#include "framework/window.h"

class QPlainTextEdit;

class HelpWindow : public fw::Implicit<HelpWindow> {
  Q_OBJECT

 public:
  HelpWindow();

  // The help text, lines separated by CR (13).
  static QString helpText();

  QPlainTextEdit* helpField = nullptr;

 protected:
  void layOut() override;
  void createControls() override;

 private:
  void createDesignControls();
};
