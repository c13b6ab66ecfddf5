/*
 * Removes the parts one by one from the back, since a vector's own destructor promises no order.
 */
#include "engine/core/data_set.h"

namespace eng {

DataSet::~DataSet() {
  while (!parts_.empty()) parts_.pop_back();
}

}  // namespace eng
