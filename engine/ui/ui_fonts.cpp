/*
 * Finds the UI typeface on disk and turns it into a shared set of faces, falling back step by step
 * instead of failing. The folder list comes from the environment, the search over it yields a
 * regular path and perhaps a bold one, and loading opens them. If the pair does not load, the
 * regular file is tried alone, and after that the built-in font is used.
 */
#include "engine/ui/ui_fonts.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace eng {

namespace {

struct Family {
  std::string_view regular;
  std::string_view bold;
};

// In order of preference; the same files the Debian packages install.
constexpr Family kFamilies[] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
};

// A font folder holds a few thousand files at most; a link loop or a mount of something else
// must not stall the start.
constexpr int kMaxEntriesScanned = 50000;

std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder,
                                              std::string_view name) {
  std::error_code ec;
  // Where Debian puts them, before walking the whole tree.
  for (std::string_view sub : {"truetype/dejavu", "truetype/noto", ""}) {
    const std::filesystem::path direct = folder / sub / name;
    if (std::filesystem::is_regular_file(direct, ec)) return direct;
  }
  // A folder that does not exist is no error: ec is set, the loop does not start and the result is
  // nullopt.
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::skip_permission_denied, ec);
  int scanned = 0;
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Directories and other files count too, and reaching the cap reads as not found.
    if (++scanned > kMaxEntriesScanned) break;
    if (it->path().filename() == name && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

std::string FolderList(std::span<const std::filesystem::path> folders) {
  std::string list;
  for (const std::filesystem::path& f : folders) {
    if (!list.empty()) list += ", ";
    list += f.string();
  }
  return list.empty() ? "(no font folders)" : list;
}

}  // namespace

std::shared_ptr<const UiFonts> UiFonts::BuiltIn() {
  static const std::shared_ptr<const UiFonts> builtIn = [] {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<UiFonts> fonts(new UiFonts);
    fonts->regular_ = FontFace::BuiltIn();
    return fonts;
  }();
  return builtIn;
}

std::shared_ptr<const UiFonts> UiFonts::Load(const std::filesystem::path& regular,
                                             const std::filesystem::path& bold,
                                             std::string& error) {
  std::shared_ptr<UiFonts> fonts(new UiFonts);
  // Face() dereferences regular_ unchecked, so an object without it must not leave this function.
  fonts->regular_ = FontFace::Load(regular, error);
  if (!fonts->regular_) return nullptr;
  if (!bold.empty()) {
    fonts->bold_ = FontFace::Load(bold, error);
    // A bad bold face discards the loaded regular one as well; LoadUiFonts reads the null and
    // tries again with an empty bold path.
    if (!fonts->bold_) return nullptr;
  }
  return fonts;
}

std::vector<std::filesystem::path> SystemFontFolders() {
  std::vector<std::filesystem::path> folders;
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) {
    folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
  } else if (home && *home) {
    folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
  }
  if (home && *home) folders.emplace_back(std::filesystem::path(home) / ".fonts");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  const std::string_view dirs =
      dataDirs && *dataDirs ? std::string_view(dataDirs) : "/usr/local/share:/usr/share";
  std::size_t from = 0;
  while (from <= dirs.size()) {
    // For the last entry find gives npos, which min turns into the end of the text. "/a:/b" is cut
    // at 0 to 2, then 3 to 5; from becomes 6, past the size of 5, and the loop ends.
    const std::size_t to = std::min(dirs.find(':', from), dirs.size());
    // Empty entries, as in "/a::/b", are dropped; they would otherwise add the relative path
    // "fonts".
    if (to > from)
      folders.emplace_back(std::filesystem::path(dirs.substr(from, to - from)) / "fonts");
    from = to + 1;
  }
  return folders;
}

std::optional<UiFontFiles> FindUiFontFiles(std::span<const std::filesystem::path> folders) {
  // Families outside, folders inside: DejaVu Sans in the last folder still wins over Noto Sans in
  // the first.
  for (const Family& family : kFamilies) {
    for (const std::filesystem::path& folder : folders) {
      std::optional<std::filesystem::path> regular = FindFile(folder, family.regular);
      if (!regular) continue;
      UiFontFiles files{*regular, {}};
      // The bold face beside the regular one first: the same family, the same version.
      std::error_code ec;
      const std::filesystem::path beside = regular->parent_path() / family.bold;
      if (std::filesystem::is_regular_file(beside, ec)) {
        files.bold = beside;
      } else if (std::optional<std::filesystem::path> bold = FindFile(folder, family.bold)) {
        files.bold = *bold;
      }
      // The bold search stays within the folder that held the regular face; without a match there,
      // bold is empty and the regular face goes out alone.
      return files;
    }
  }
  return std::nullopt;
}

std::shared_ptr<const UiFonts> LoadUiFonts(std::span<const std::filesystem::path> folders) {
  const std::optional<UiFontFiles> files = FindUiFontFiles(folders);
  if (!files) {
    Log::Warning("UI font: neither DejaVuSans.ttf nor NotoSans-Regular.ttf is under " +
                 FolderList(folders) +
                 " (install fonts-dejavu-core); UI text uses the built-in pixel font");
    return UiFonts::BuiltIn();
  }
  std::string error;
  if (std::shared_ptr<const UiFonts> fonts = UiFonts::Load(files->regular, files->bold, error)) {
    return fonts;
  }
  if (!files->bold.empty()) {
    // A damaged bold face costs only the bold stretches their own shapes.
    std::string regularError;
    // The second reason goes into regularError, so that error still holds the first one for the
    // warning.
    if (std::shared_ptr<const UiFonts> fonts = UiFonts::Load(files->regular, {}, regularError)) {
      Log::Warning("UI font: " + error + "; bold text is drawn from the regular face");
      return fonts;
    }
    error = regularError;
  }
  Log::Warning("UI font: " + error + "; UI text uses the built-in pixel font");
  return UiFonts::BuiltIn();
}

}  // namespace eng
