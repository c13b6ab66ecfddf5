// Records the skills' and gadgets' clips from the game itself: for each recipe it prepares a
// save that owns and equips the skill or gadget, runs the program headless in the recipe's scene
// with its scripted input, takes every drawn frame of the wanted stretch (--record), and encodes
// them small into the clip file under the data directory.
//
//   cliprec [--program PATH] [--data-dir DIR] [--recipes FILE] [--work-dir DIR] [NAME...]
//   cliprec --sheet OUT.png CLIP    every fourth picture of a clip file side by side, to look at
//
// NAMEs pick recipes by clip file name ("skill_web_slam"); without any, every recipe is made.
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/pref_store.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"
#include "tools/common/spawn_logged.h"

namespace {

struct Recipe {
  std::string clip;  // below the data directory
  std::string scene;
  nlohmann::json prefs;  // int preferences the save starts with
  std::vector<std::string> script;
  int from = 0;        // the first frame recorded
  int frames = 0;      // how many game frames are recorded
  bool dev = false;    // with the developer keys (moves that only they reach)
  std::string expect;  // the hero's state that shows the skill or gadget: the run must enter it
  // Changes to root objects of scene files for this recording only (where the hero starts):
  // [{"file": "scenes/game.json", "object": "PlayerSpawner", "set": {"position": [0, 0, 0]}}]
  nlohmann::json patches;
  double expectAfter = -1;  // game seconds; below 0: from / 60
};

struct Setup {
  int width = 640;  // the window drawn offscreen
  int height = 360;
  int clipWidth = 320;
  int clipHeight = 180;
  int every = 4;  // one game frame in this many goes into the clip
  int framesPerSecond = 15;
  int quality = 38;
  std::vector<Recipe> recipes;
};

struct Args {
  std::filesystem::path program = SF_DEFAULT_PROGRAM;
  std::filesystem::path dataDir = SF_DEFAULT_DATA_DIR;
  std::filesystem::path recipes = SF_DEFAULT_RECIPES;
  std::filesystem::path workDir = std::filesystem::temp_directory_path() / "cliprec";
  std::vector<std::string> only;
};

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "cliprec: %s\n", message.c_str());
  std::exit(2);
}

Setup LoadSetup(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) Die(file.string() + ": cannot open");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) Die(file.string() + ": not a JSON object");
  Setup s;
  try {
    s.width = j.value("width", s.width);
    s.height = j.value("height", s.height);
    s.clipWidth = j.value("clipWidth", s.clipWidth);
    s.clipHeight = j.value("clipHeight", s.clipHeight);
    s.every = j.value("every", s.every);
    s.framesPerSecond = j.value("framesPerSecond", s.framesPerSecond);
    s.quality = j.value("quality", s.quality);
    for (const nlohmann::json& r : j.at("clips")) {
      Recipe recipe;
      recipe.clip = r.at("clip").get<std::string>();
      recipe.scene = r.value("scene", std::string("arena"));
      recipe.prefs = r.value("prefs", nlohmann::json::object());
      recipe.script = r.value("script", std::vector<std::string>{});
      recipe.from = r.at("from").get<int>();
      recipe.frames = r.at("frames").get<int>();
      recipe.dev = r.value("dev", false);
      recipe.expect = r.at("expect").get<std::string>();
      recipe.patches = r.value("patches", nlohmann::json::array());
      recipe.expectAfter = r.value("expectAfter", -1.0);
      if (recipe.from < 0 || recipe.frames <= 0)
        Die(file.string() + ": " + recipe.clip + ": bad frames");
      s.recipes.push_back(std::move(recipe));
    }
  } catch (const nlohmann::json::exception& e) {
    Die(file.string() + ": " + e.what());
  }
  if (s.every <= 0) Die(file.string() + ": every must be positive");
  return s;
}

Args ParseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Die(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--program") {
      a.program = value();
    } else if (arg == "--data-dir") {
      a.dataDir = value();
    } else if (arg == "--recipes") {
      a.recipes = value();
    } else if (arg == "--work-dir") {
      a.workDir = value();
    } else if (arg == "--help" || arg == "-h") {
      std::puts(
          "usage: cliprec [--program PATH] [--data-dir DIR] [--recipes FILE] "
          "[--work-dir DIR] [NAME...]");
      std::exit(0);
    } else if (arg.rfind("--", 0) == 0) {
      Die("unknown option " + arg);
    } else {
      a.only.push_back(arg);
    }
  }
  return a;
}

void PrepareSave(const std::filesystem::path& saveDir, const nlohmann::json& prefs) {
  std::filesystem::remove_all(saveDir);
  std::filesystem::create_directories(saveDir);
  std::string fault;
  std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(saveDir, &fault);
  if (!store->IsPersistent()) Die(saveDir.string() + ": " + fault);
  for (const auto& [key, value] : prefs.items()) {
    if (!value.is_number_integer()) Die("preference " + key + " must be an integer");
    store->SetInt(key, value.get<int>());
  }
  if (!store->Save()) Die(saveDir.string() + ": cannot save the preferences");
}

int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
  std::string error;
  const pid_t pid = tools::SpawnLogged(args, logFile, error);
  if (pid < 0) Die(error);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Die(std::string("lost the program: ") + std::strerror(errno));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Encodes every `every`-th picture of the raw recording into the clip.
// The clip is written beside the recording and copied into place only when it is whole.
long Encode(const std::filesystem::path& raw, const std::filesystem::path& clip, const Setup& s) {
  const std::size_t pictureBytes = static_cast<std::size_t>(s.width) * s.height * 4;
  std::ifstream in(raw, std::ios::binary);
  if (!in) Die(raw.string() + ": no recording");
  eng::VideoEncoderSettings settings;
  settings.width = s.clipWidth;
  settings.height = s.clipHeight;
  settings.framesPerSecond = s.framesPerSecond;
  settings.quality = s.quality;
  std::filesystem::create_directories(clip.parent_path());
  const std::filesystem::path partial = raw.parent_path() / clip.filename();
  eng::VideoEncoder encoder;
  std::string error;
  if (!encoder.Open(partial, settings, error)) Die(error);
  std::vector<std::uint8_t> picture(pictureBytes);
  for (long i = 0; in.read(reinterpret_cast<char*>(picture.data()),
                           static_cast<std::streamsize>(picture.size()));
       ++i) {
    if (i % s.every != 0) continue;
    if (!encoder.Add(picture, s.width, s.height, error)) Die(error);
  }
  if (encoder.framesWritten() == 0) Die(raw.string() + ": the recording holds no picture");
  const long written = encoder.framesWritten();
  if (!encoder.Finish(error)) Die(error);
  std::filesystem::copy_file(partial, clip, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(partial);
  return written;
}

// Pictures 0, 4, 8, ... of the clip in rows of six, top row first as image files are.
int WriteSheet(const std::filesystem::path& out, const std::filesystem::path& clip) {
  eng::VideoDecoder decoder;
  std::string error;
  if (!decoder.OpenFile(clip, clip.string(), error)) Die(error);
  const int w = decoder.width(), h = decoder.height();
  std::vector<std::vector<std::uint8_t>> pictures;
  std::vector<std::uint8_t> rgba(decoder.pictureBytes());
  double time = 0;
  for (int i = 0; decoder.Decode(time, error) == eng::VideoDecoder::Result::Picture; ++i) {
    if (i % 4 == 0 && decoder.Convert(rgba)) pictures.push_back(rgba);
  }
  if (!error.empty()) Die(error);
  if (pictures.empty()) Die(clip.string() + ": holds no picture");
  const int columns = 6;
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(w) * columns * h * rows * 4, 0);
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    const int cx = static_cast<int>(p) % columns, cy = static_cast<int>(p) / columns;
    for (int y = 0; y < h; ++y) {
      // The decoder's rows run bottom first.
      const std::uint8_t* from = &pictures[p][static_cast<std::size_t>(h - 1 - y) * w * 4];
      std::uint8_t* to = &sheet[((static_cast<std::size_t>(cy) * h + y) * w * columns +
                                 static_cast<std::size_t>(cx) * w) *
                                4];
      std::memcpy(to, from, static_cast<std::size_t>(w) * 4);
    }
  }
  if (!stbi_write_png(out.c_str(), w * columns, h * rows, 4, sheet.data(), w * columns * 4)) {
    Die(out.string() + ": cannot write");
  }
  std::printf("%s: %zu pictures of %dx%d\n", out.c_str(), pictures.size(), w, h);
  return 0;
}

// The data the recording runs on: the game's own, or a copy of it with the recipe's patches.
std::filesystem::path RecordingData(const Args& args, const Recipe& recipe,
                                    const std::filesystem::path& work) {
  if (recipe.patches.empty()) return args.dataDir;
  const std::filesystem::path copy = work / "data";
  std::filesystem::remove_all(copy);
  std::filesystem::copy(args.dataDir, copy, std::filesystem::copy_options::recursive);
  for (const nlohmann::json& patch : recipe.patches) {
    const std::string file = patch.at("file").get<std::string>();
    const std::string object = patch.at("object").get<std::string>();
    std::ifstream in(copy / file);
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    in.close();
    if (!scene.is_object() || !scene.contains("objects")) Die(file + ": not a scene file");
    bool found = false;
    for (nlohmann::json& root : scene["objects"]) {
      if (root.value("name", "") != object) continue;
      for (const auto& [key, value] : patch.at("set").items()) root[key] = value;
      found = true;
    }
    if (!found) Die(recipe.clip + ": " + file + " has no root object " + object);
    std::ofstream(copy / file, std::ios::trunc) << scene.dump(1) << '\n';
  }
  return copy;
}

// A clip that does not show its move is worse than none: the run must have entered the
// recipe's state while it was being recorded.
void CheckEntered(const std::filesystem::path& reportFile, const Recipe& recipe) {
  std::ifstream in(reportFile);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  std::string seen;
  // The arena runs at 60 frames a second; a scene reached through the loading scene (50 a
  // second for its first frames) says from when in game seconds.
  const double from = recipe.expectAfter >= 0 ? recipe.expectAfter : recipe.from / 60.0;
  const double to = from + recipe.frames / 60.0;
  if (report.is_object() && report.contains("statesEntered")) {
    for (const nlohmann::json& entered : report["statesEntered"]) {
      const std::string state = entered.value("state", "");
      const double first = entered.value("first", -1.0);
      seen += (seen.empty() ? "" : ", ") + state;
      if (state == recipe.expect && first >= from && first < to) return;
    }
  }
  Die(recipe.clip + ": the hero never entered " + recipe.expect +
      " while recorded (entered: " + seen + ")");
}

bool Wanted(const Args& args, const Recipe& recipe) {
  if (args.only.empty()) return true;
  const std::string stem = std::filesystem::path(recipe.clip).stem().string();
  for (const std::string& name : args.only) {
    if (name == stem || name == recipe.clip) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--sheet") return WriteSheet(argv[2], argv[3]);
  const Args args = ParseArgs(argc, argv);
  const Setup setup = LoadSetup(args.recipes);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int made = 0;
  for (const Recipe& recipe : setup.recipes) {
    if (!Wanted(args, recipe)) continue;
    const std::string stem = std::filesystem::path(recipe.clip).stem().string();
    const std::filesystem::path work = args.workDir / stem;
    std::filesystem::create_directories(work);
    PrepareSave(work / "save", recipe.prefs);
    {
      std::ofstream script(work / "script.txt", std::ios::trunc);
      for (const std::string& line : recipe.script) script << line << '\n';
    }
    const std::filesystem::path raw = work / "frames.rgba";
    std::filesystem::remove(raw);
    const std::filesystem::path data = RecordingData(args, recipe, work);
    std::vector<std::string> run = {
        args.program.string(),
        "--headless",
        "--seed",
        "1",
        "--data-dir",
        data.string(),
        "--save-dir",
        (work / "save").string(),
        "--scene",
        recipe.scene,
        "--script",
        (work / "script.txt").string(),
        "--resolution",
        std::to_string(setup.width) + "x" + std::to_string(setup.height),
        "--screenshot-frame",
        std::to_string(recipe.from),
        "--frames",
        std::to_string(recipe.from + recipe.frames),
        "--record",
        raw.string(),
        "--report",
        (work / "report.json").string()};
    if (recipe.dev) run.push_back("--dev");
    if (const int status = RunProgram(run, work / "run.log"); status != 0) {
      Die(recipe.clip + ": the program exited with status " + std::to_string(status) + " (see " +
          (work / "run.log").string() + ")");
    }
    CheckEntered(work / "report.json", recipe);
    const std::filesystem::path clip = args.dataDir / recipe.clip;
    const long pictures = Encode(raw, clip, setup);
    std::filesystem::remove(raw);
    if (data != args.dataDir) std::filesystem::remove_all(data);
    std::printf("%s: %ld pictures, %.1f KB\n", recipe.clip.c_str(), pictures,
                static_cast<double>(std::filesystem::file_size(clip)) / 1024.0);
    ++made;
  }
  if (made == 0) Die("no recipe matched");
  return 0;
}
