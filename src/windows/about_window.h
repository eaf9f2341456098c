#pragma once
// The About window: name and version, the program icon, a web link and a
// credits line. Any click and Esc close it; a click on the link opens the
// address first. Without an address the link is not shown.
#include <QString>

#include "framework/controls.h"
#include "framework/window.h"

class QLabel;

class AboutWindow : public fw::Implicit<AboutWindow> {
  Q_OBJECT

 public:
  AboutWindow();

  // The program's web address, shown by the link label and opened by it;
  // empty while the program has none.
  static QString webAddress();
  // The fixed lines.
  static QString versionLine();
  static QString creditsLine();

  // Controls, in creation order (also the tab order).
  QLabel* versionLabel = nullptr;    // version line
  QLabel* creditsLabel = nullptr;    // credits line
  QLabel* linkLabel = nullptr;       // link label
  fw::Canvas* iconCanvas = nullptr;  // program icon

  // Handlers of the link label.
  void linkReleased(int x, int y);
  void linkLeft();
  void linkEntered();
  bool linkPressed(int x, int y);

 protected:
  void layOut() override;
  void createControls() override;
  void bindEvents() override;
  bool backgroundPressed(int x, int y) override;
  void opened() override;

 private:
  void createDesignControls();
};
