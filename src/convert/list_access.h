#pragma once
// Checked element access for the ListLine arrays: a line index past the end
// of an array is an error the caller sees, never a stray read or write.
#include <QList>
#include <stdexcept>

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

}  // namespace convert
