/*
 * Keeps the registered loaders in a function-local static, so registrars in other files can add to
 * it during static initialisation.
 */
#include "engine/data/data_folders.h"

#include <utility>

namespace eng {
namespace {

std::vector<DataFolder>& Registered() {
  static std::vector<DataFolder> folders;
  return folders;
}

}  // namespace

void DataFolders::Add(std::string folder, DataFolderLoader load) {
  Registered().push_back({std::move(folder), load});
}

const std::vector<DataFolder>& DataFolders::All() { return Registered(); }

}  // namespace eng
