#pragma once
// The result window: the list built by Convert or Conform, editable, with its
// Save As button and a status line naming both rates. It keeps the document
// state resultModified and asks before unsaved changes are lost.
#include <QByteArray>
#include <QString>

#include "framework/window.h"

struct ListState;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class ResultWindow : public fw::Implicit<ResultWindow> {
  Q_OBJECT

 public:
  explicit ResultWindow(ListState& state);
  ~ResultWindow() override;

  // Controls, in creation order; Tab visits them in reading order.
  QPlainTextEdit* listField = nullptr;
  QPushButton* saveAsButton = nullptr;
  QLabel* ratesLabel = nullptr;

  // The list as the program holds it: every character as the field stores
  // it, line ends as CR.
  QString listText() const;
  // Shows a list whose lines end in CR (LF and CR LF are taken as line ends
  // too). Without the memory for it, std::bad_alloc, and the list shown
  // before stays, edited and unsaved as it was.
  void setListText(const QString& text);
  // The status line below the list, shown whole: where the window is too
  // narrow for one line it wraps, taking room from the list field, and what
  // still does not fit is in its tooltip.
  void setStatusLine(const QString& text);

  // Before a new list replaces the shown one: a list edited by hand and not
  // saved is offered for saving first, with the save-changes prompt. False
  // when the user chose Cancel (the list stays as it is).
  static bool mayReplaceList();

  // Control handlers.
  void listEdited();
  void saveAsClicked();
  void setSaveAsCaption();

 protected:
  void layOut() override;
  void createControls() override;
  void bindEvents() override;
  void opened() override;
  bool refusesClose(bool appQuitting) override;
  void closing() override;

 private:
  // Forgets the last place between tests, as in a new run.
  friend class ::TestSeams;

  // The result window opens where the user left the last one in this run;
  // the first opens at a size that fits a list, centred on the main window.
  static inline QByteArray s_lastPlace;

  ListState& m_state;
  void createDesignControls();
  void placeOnOpen();
  void fitStatusLine();

  bool m_settingList = false;
  bool m_editedByHand = false;
};
