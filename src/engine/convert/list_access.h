#pragma once
// Checked element access for the line columns (model::ListLines): a line
// index past the end of a column is an error the caller sees, never a stray
// read or write.
#include <QList>
#include <stdexcept>

#include "engine/model/text_column.h"

namespace convert {

template <class T>
T& lineElement(QList<T>& list, qint64 i) {
  if (i < 0 || i >= list.size()) throw std::out_of_range("list line index out of range");
  return list[i];
}

template <class T>
const T& lineElement(const QList<T>& list, qint64 i) {
  if (i < 0 || i >= list.size()) throw std::out_of_range("list line index out of range");
  return list[i];
}

// The index itself, checked against a column of texts.
inline qsizetype lineIndex(const model::TextColumn& column, qint64 i) {
  if (i < 0 || i >= column.size()) throw std::out_of_range("list line index out of range");
  return qsizetype(i);
}

// Element i of a column of labels as read (label numbers); -1, "not known",
// where the column has no such element (an empty column knows none).
inline qint32 readLabelElement(const QList<qint32>& list, qint64 i) {
  return i >= 0 && i < list.size() ? list[i] : -1;
}

}  // namespace convert
