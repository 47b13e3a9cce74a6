// Any file given to the viewer as a PNG decodes to a whole picture or
// gives a reason; it never crashes or reads past its buffers.
#include "fuzz_directory.h"
#include "png_image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::fuzzing::writeInput("snap.png", data, size);
  const quorvist::PngReadResult result = quorvist::readPngImageFile("snap.png");
  if (result.picture) {
    const quorvist::RgbaPicture& picture = *result.picture;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
      abort();
    }
  } else if (result.failure.empty()) {
    abort();
  }
  return 0;
}
