#pragma once
// While it lives, every list field finds no memory for a list it is to take,
// as on a system where the memory for the list cannot be had.
#include <cstddef>

#include "framework/list_field.h"
#include "support/test_seams.h"

class NoMemoryForListFields {
 public:
  NoMemoryForListFields() : m_before(TestSeams::listFieldMemoryQuestion()) {
    TestSeams::listFieldMemoryQuestion() = [](std::size_t) { return false; };
  }
  ~NoMemoryForListFields() { TestSeams::listFieldMemoryQuestion() = m_before; }
  NoMemoryForListFields(const NoMemoryForListFields&) = delete;
  NoMemoryForListFields& operator=(const NoMemoryForListFields&) = delete;

 private:
  fw::MemoryQuestion m_before;
};
