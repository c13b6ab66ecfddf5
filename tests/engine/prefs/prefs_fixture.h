#pragma once
// A fresh save directory per test, removed afterwards, and direct looks at the file on disk that
// do not go through the store under test.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/pref_store.h"

namespace eng::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sf-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs SQL on a file with a plain connection (to build a file the store did not write).
inline void RunSql(const std::filesystem::path& file, const char* sql) {
  std::filesystem::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrefsDirTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(tmp_.Path().empty()) << "mkdtemp failed"; }

  std::filesystem::path SaveDir() const { return tmp_.Path() / "save"; }
  std::filesystem::path File() const { return SaveDir() / std::string(PrefStore::kFileName); }
  std::unique_ptr<PrefStore> Open() const { return PrefStore::Open(SaveDir()); }

  // Every row of the file as key -> "type:value" (value as SQLite prints it), read with a
  // connection of its own; only call while no store has the file open.
  std::map<std::string, std::string> Rows() const {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr),
              SQLITE_OK);
    while (select && sqlite3_step(select) == SQLITE_ROW) {
      const auto text = [select](int column) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(select, column)))
                 : std::string("NULL");
      };
      rows[text(0)] = text(1) + ":" + text(2);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
  }

  // The first column of the first row of sql run on the file; only while no store has it open.
  std::string QueryText(const char* sql) const {
    std::string out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      out = p ? p : "NULL";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
  }

  bool HasMovedAsideFile() const {
    for (const std::string& name : DirNames()) {
      if (name.find(".corrupt-") != std::string::npos) return true;
    }
    return false;
  }

  // The names in the save directory, sorted.
  std::vector<std::string> DirNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SaveDir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  TempDir tmp_;
};

}  // namespace eng::test
