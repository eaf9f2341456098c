#include "framework/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "framework/events.h"
#include "framework/menu.h"
#include "framework/window.h"

namespace fw {

namespace {
Application* g_current = nullptr;
}  // namespace

Application::Application() { g_current = this; }

Application::~Application() {
  if (g_current == this) g_current = nullptr;
}

Application* Application::current() { return g_current; }

void Application::addMenuHandler(const QString& itemName, std::function<bool()> handler) {
  m_handlers.insert(itemName, std::move(handler));
}

bool Application::hasMenuHandler(const QString& itemName) const {
  return m_handlers.contains(itemName);
}

bool Application::runMenuHandler(const QString& itemName) {
  const auto it = m_handlers.constFind(itemName);
  if (it == m_handlers.constEnd()) return false;
  const std::function<bool()> handler = it.value();  // a copy: the handler may re-register
  return guardedOr(false, handler);
}

void Application::open(const QStringList& documents) {
  guarded([this] { opened(); });
  // The menus carry their captions from the start, before a document can
  // raise a dialog over the first window and before any menu is opened.
  updateMenus();
  // One at a time, in the order given, after opened.
  for (const QString& path : documents) guarded([&] { openDocument(path); });
}

QStringList Application::documentsFromArguments(const QStringList& arguments) {
  // Qt's own options that take a value. Qt takes out those it uses; the
  // others (-display on a platform without X, say) stay in the arguments.
  static const QStringList withValue = {"-display",
                                        "-platform",
                                        "-platformpluginpath",
                                        "-platformtheme",
                                        "-plugin",
                                        "-qwindowgeometry",
                                        "-qwindowicon",
                                        "-qwindowtitle",
                                        "-style",
                                        "-stylesheet",
                                        "-session",
                                        "-name",
                                        "-title",
                                        "-geometry",
                                        "-font",
                                        "-fn",
                                        "-bg",
                                        "-fg",
                                        "-btn",
                                        "-visual"};
  QStringList documents;
  bool options = true;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument.isEmpty()) continue;
    if (options && argument == QLatin1String("--")) {
      options = false;  // everything after it is a document
      continue;
    }
    if (options && argument.startsWith(u'-')) {
      // An option, never a document ("./-name" names a file so called).
      QString name = argument.section(u'=', 0, 0);
      if (name.startsWith(QLatin1String("--"))) name.remove(0, 1);
      if (!argument.contains(u'=') && withValue.contains(name)) ++i;
      continue;
    }
    QString path = argument;
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
      const QUrl url(argument);
      if (!url.isLocalFile()) continue;
      path = url.toLocalFile();
    } else if (argument.contains(QLatin1String("://"))) {
      continue;  // an address of another kind is no document of ours
    }
    documents.append(QFileInfo(path).absoluteFilePath());
  }
  return documents;
}

int Application::run(const QStringList& documents) {
  QTimer::singleShot(0, qApp, [this, documents] { open(documents); });
  return QApplication::exec();
}

bool Application::quit() {
  // Closing a window may open another (a save asks for the main window's
  // cursor); the count keeps that from going round for ever.
  for (int guard = 0; guard < 10000; ++guard) {
    const QList<Window*> open = Window::openWindows();
    if (open.isEmpty()) break;
    if (!open.first()->closeWindow(true)) return false;
  }
  QCoreApplication::quit();
  return true;
}

void updateMenus() {
  Application* app = Application::current();
  if (app && app->menuBar()) app->menuBar()->autoEnable();
  if (app) guarded([app] { app->enableMenuItems(); });
  if (Window* front = Window::frontWindow()) guarded([front] { front->enableMenuItems(); });
}

}  // namespace fw
