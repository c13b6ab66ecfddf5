#pragma once
// File-system steps around the preference file: making the private save directory and moving a
// broken store out of the way without overwriting an earlier broken copy.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Creates dir and any missing parents with mode 0700 (the save holds the player's progress and
// the install's device id, so no other user needs to read it). An existing directory keeps its
// mode. False with a reason when a component cannot be made or is not a directory.
bool MakeSaveDir(const std::filesystem::path& dir, std::string& error);

// Renames file to "<file>.corrupt-<now>" (with "-2", "-3", ... when that name is taken) and its
// "-wal" and "-shm" side files to the same name plus their suffix, so the moved copy still opens
// as one database. Returns the new name of the main file, or nothing with a reason. A side file
// that cannot be moved is a failure: left beside a fresh store, SQLite would replay it into it.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::time_t now,
                                               std::string& error);

}  // namespace eng
