#pragma once
// Finds the file behind a library sound name: <folder>/<name>.ogg, then <folder>/<name>.wav, in
// each folder in turn, so the shipped recordings (assets/sounds) come before the tones the build
// generates for every name. Answers are remembered per name. Owned by the audio back end that
// plays (or records) the sounds.

#include <map>
#include <string>
#include <vector>

namespace keyhole {

class SoundFiles {
 public:
  enum class Found { File, Missing, Refused };
  struct Lookup {
    Found found = Found::Missing;
    std::string path;  // the file, when found
  };

  explicit SoundFiles(std::vector<std::string> folders = defaultFolders());

  // The app's assets/sounds, then the placeholder tones of the build.
  static std::vector<std::string> defaultFolders();
  // Extensions tried in each folder, in order.
  static const std::vector<std::string>& extensions();

  // Library names are plain words: a name with a path in it is refused rather than followed.
  const Lookup& find(const std::string& name);
  const std::vector<std::string>& folders() const { return folders_; }

 private:
  std::vector<std::string> folders_;
  std::map<std::string, Lookup> cache_;
};

}  // namespace keyhole
