#include "png_image_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace quorvist {
namespace {

// A snapshot is a few hundred pixels wide; this bound only keeps a corrupt
// header from asking for gigabytes.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ImageReleaser {
  void operator()(png_image* image) const { png_image_free(image); }
};

PngReadResult failed(std::string reason) { return {std::nullopt, std::move(reason)}; }

// libpng says only "Read Error" when the file cannot be read on; the
// stream knows which of the two it was.
PngReadResult failedReading(const png_image& image, std::FILE* file) {
  if (std::strcmp(image.message, "Read Error") == 0) {
    if (std::ferror(file)) return failed(std::strerror(errno));
    if (std::feof(file)) return failed("Truncated PNG file");
  }
  return failed(image.message);
}

}  // namespace

PngReadResult readPngImageFile(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return failed(std::strerror(errno));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::unique_ptr<png_image, ImageReleaser> release(&image);
  if (!png_image_begin_read_from_stdio(&image, file.get())) {
    return failedReading(image, file.get());
  }
  if (std::uint64_t{image.width} * image.height > kMaxPixels) {
    return failed("picture too large (" + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  ")");
  }

  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    return failedReading(image, file.get());
  }
  return {std::move(picture), {}};
}

}  // namespace quorvist
