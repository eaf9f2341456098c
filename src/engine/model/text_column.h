#pragma once
// One text per line of a list, held compactly. A list of a million lines
// would otherwise be millions of separately allocated strings: here most
// elements are slices of one shared text (the list as read), and the others
// live packed in the column's own store. An element costs 8 bytes plus, when
// it is not a slice, its characters.
//
// Elements read as QStringView (no copy; valid until the column changes) or
// as QString (a copy). A null text stays null and an empty one empty.
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>

#include "engine/memory.h"

namespace model {

class TextColumn {
 public:
  TextColumn() = default;
  // n null texts.
  explicit TextColumn(qsizetype n);
  // n null texts; views into source become slices of it.
  TextColumn(qsizetype n, const QString& source);
  TextColumn(std::initializer_list<QString> texts);
  TextColumn(const QList<QString>& texts);  // NOLINT: a column reads like a list of texts

  qsizetype size() const { return m_refs.size(); }
  bool isEmpty() const { return m_refs.isEmpty(); }

  // New elements are null; resizing to 0 also lets go of the shared text
  // and the store.
  void resize(qsizetype n);
  void clear() { resize(0); }

  // Element i, 0 <= i < size().
  QStringView view(qsizetype i) const;
  bool isNull(qsizetype i) const;
  QString at(qsizetype i) const;
  // const: an element is changed with set(), never through a copy.
  const QString operator[](qsizetype i) const { return at(i); }
  // A null text for an index outside the column.
  QString value(qsizetype i) const;
  QString first() const { return at(0); }
  QString last() const { return at(size() - 1); }

  // Sets element i: a view into the shared text becomes a slice of it, any
  // other text is copied into the store. A null view gives a null text.
  void set(qsizetype i, QStringView text);
  void append(QStringView text);
  TextColumn& operator<<(const QString& text) {
    append(text);
    return *this;
  }

  // Room in the store for this many characters in all (texts written over
  // in place need none).
  void reserveStore(qsizetype chars);
  // Room for this many elements in all, appended next.
  void reserve(qsizetype n) { m_refs.reserve(n); }
  // The memory of the elements' room and of the store's, for warming before
  // a long column is filled.
  memory::MemoryRoom elementRoom() const;
  memory::MemoryRoom storeRoom() const;

  QList<QString> toList() const;
  operator QList<QString>() const { return toList(); }  // NOLINT

  friend bool operator==(const TextColumn& a, const TextColumn& b);
  friend bool operator!=(const TextColumn& a, const TextColumn& b) { return !(a == b); }
  friend bool operator==(const TextColumn& a, const QList<QString>& b);
  friend bool operator!=(const TextColumn& a, const QList<QString>& b) { return !(a == b); }

 private:
  struct Ref {
    std::uint32_t offset = kNullOffset;
    std::uint32_t length = 0;  // the top bit marks a text in the store
  };
  static constexpr std::uint32_t kNullOffset = 0xFFFFFFFFu;
  static constexpr std::uint32_t kInStore = 0x80000000u;
  static constexpr qsizetype kMaxLength = 0x7FFFFFFF;

  Ref refFor(QStringView text);
  void compactStore(qsizetype extra);
  void release(const Ref& r);

  QList<Ref> m_refs;
  QString m_source;           // the shared text slices point into
  QString m_store;            // texts that are not slices, back to back
  qsizetype m_storeLive = 0;  // characters of the store still in use
};

}  // namespace model
