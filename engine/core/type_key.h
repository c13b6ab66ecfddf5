#pragma once
// A key per type that needs no run-time type information: the address of a constant that exists
// once for each T. The world's services and the data set's parts are found by it.
namespace eng {

template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}

}  // namespace eng
