/*
 * Hands every lookup to QCoreApplication::translate; the QString and TextSource overloads only
 * reshape their arguments into its context, source text and disambiguation.
 */
#include "framework/localized.h"

#include <QByteArray>
#include <QCoreApplication>

namespace fw {

QString localizedText(const char* group, const char* name, const char* englishDefault) {
  // Nothing cached: a translator installed later takes effect at the next read.
  return QCoreApplication::translate(group, englishDefault, name);
}

QString localizedText(const char* group, const TextSource& text) {
  return localizedText(group, text.name, text.source);
}

QString localizedText(const QString& key, const QString& englishDefault) {
  const qsizetype dot = key.indexOf(u'.');
  // Example: key "Menu.open" gives group "Menu" and name "open". A key without a dot is all group
  // and gets no disambiguation; "Menu." gives an empty name, which is also passed as null.
  const QByteArray group = (dot < 0 ? key : key.left(dot)).toUtf8();
  const QByteArray name = dot < 0 ? QByteArray() : key.mid(dot + 1).toUtf8();
  const QByteArray source = englishDefault.toUtf8();
  // The byte arrays live until translate returns, so their constData pointers stay valid for the
  // call.
  return localizedText(group.constData(), name.isEmpty() ? nullptr : name.constData(),
                       source.constData());
}

}  // namespace fw
