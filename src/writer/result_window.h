#pragma once
// The result window: the list built by Convert or Conform, editable, with its
// Save As button and a status line naming both rates. It keeps the document
// state Module1::myModified and asks before unsaved changes are lost.
#include <QString>

#include "framework/window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Window3 : public fw::Implicit<Window3> {
  Q_OBJECT

 public:
  Window3();
  ~Window3() override;

  // Controls, in creation order (also the tab order).
  QPlainTextEdit* EditField1 = nullptr;
  QPushButton* btnSaveAs = nullptr;
  QLabel* StaticText1 = nullptr;

  // The list as the program holds it: every character as the field stores
  // it, line ends as CR.
  QString listText() const;
  // Shows a list whose lines end in CR (LF and CR LF are taken as line ends too).
  void setListText(const QString& text);

  // Control handlers.
  void EditField1_TextChange();
  void btnSaveAs_Action();
  void btnSaveAs_Open();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;

 private:
  void _CreateControls0();
};
