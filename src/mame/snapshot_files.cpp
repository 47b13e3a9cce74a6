/*
 * Finds the snapshot changed last by showing each candidate to one running best: first the single
 * PNG beside the game's folder, then the PNG entries inside it. A candidate that cannot be
 * examined drops out without ending the search.
 */
#include "mame/snapshot_files.h"

#include <string>
#include <system_error>
#include <utility>

#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// The newest so far and the file's time, kept while the candidates pass.
class Newest {
 public:
  explicit Newest(const fs::path& folder) : folder_(folder) {}

  void consider(const fs::path& relative) {
    std::error_code error;
    const fs::path file = folder_ / relative;
    // symlink_status does not follow links, so a link is passed over even when it leads to a
    // regular file.
    if (!fs::is_regular_file(fs::symlink_status(file, error))) return;
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error) return;
    if (!best_ || std::pair(time, relative.filename()) > std::pair(time_, best_->filename())) {
      best_ = relative;
      time_ = time;
    }
  }

  std::optional<fs::path> result() const { return best_; }

 private:
  fs::path folder_;
  std::optional<fs::path> best_;
  fs::file_time_type time_{};
};

}  // namespace

std::optional<fs::path> newestSnapshot(const fs::path& folder, std::string_view shortName) {
  const std::string name = lower(shortName);
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return std::nullopt;
  Newest newest(folder);
  newest.consider(name + ".png");
  std::error_code error;
  // A missing folder sets error at once, and the single file alone decides.
  for (fs::directory_iterator it(folder / name, error), end; !error && it != end; it.increment(error)) {
    const fs::path entry = it->path().filename();
    if (entry.extension() == ".png") newest.consider(fs::path(name) / entry);
  }
  return newest.result();
}

}  // namespace quorvist
