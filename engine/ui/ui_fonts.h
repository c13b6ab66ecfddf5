#pragma once
// The faces UI text is measured and drawn with: a regular face and, where the family has one, a
// bold face. Without a bold face, bold stretches keep the regular advances and the window draws
// them a little heavier. Headless runs and the window measure with the same faces, so a layout
// sized around a label is the same with or without a display.
//
// The game's typeface comes from the system's font folders (Debian's fonts-dejavu-core, or
// fonts-noto-core): DejaVu Sans first, then Noto Sans. When neither is there, or a file is
// damaged, the UI falls back to the window's built-in pixel font and says so once.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/font_face.h"

namespace eng {

class UiFonts {
 public:
  // The built-in pixel font; one shared instance.
  static std::shared_ptr<const UiFonts> BuiltIn();
  // bold may be empty (no bold face). Null with the file and the reason in error.
  static std::shared_ptr<const UiFonts> Load(const std::filesystem::path& regular,
                                             const std::filesystem::path& bold, std::string& error);

  const FontFace& Face(bool bold) const { return bold && bold_ ? *bold_ : *regular_; }
  // Bold stretches are the regular face drawn heavier.
  bool syntheticBold() const { return !bold_; }
  bool builtIn() const { return regular_->builtIn(); }

 private:
  UiFonts() = default;
  std::unique_ptr<FontFace> regular_;
  std::unique_ptr<FontFace> bold_;
};

struct UiFontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;  // empty when the family has none there
};

// Where fonts live on this system, in the order searched: $XDG_DATA_HOME/fonts (else
// ~/.local/share/fonts), ~/.fonts, then fonts/ under each of $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share).
std::vector<std::filesystem::path> SystemFontFolders();

// The game's typeface under the folders (their subfolders included), the preferred family first;
// nullopt when none is there.
std::optional<UiFontFiles> FindUiFontFiles(std::span<const std::filesystem::path> folders);

// The typeface found under the folders, or the built-in font with one warning that names what
// was missing or damaged and where it was looked for.
std::shared_ptr<const UiFonts> LoadUiFonts(std::span<const std::filesystem::path> folders);

}  // namespace eng
