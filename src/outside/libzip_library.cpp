/*
 * Looks up the libzip functions at run time with dlopen and dlsym and hands out one shared table
 * of them, either complete or not at all.
 */
#include "outside/libzip_library.h"

#include <dlfcn.h>

#include <optional>

namespace quorvist {

namespace {

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  // The cast checks nothing: the type comes from the field passed in, so the name must be that of
  // the function the field was declared from.
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<Libzip> load() {
  // Kept loaded for the rest of the run: the extraction may be asked again.
  void* library = dlopen(QUORVIST_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  Libzip functions{};
  // The chain stops at the first missing name and leaves the later fields null, so a partial table
  // must not be returned.
  const bool complete =
      find(library, "zip_open", functions.open) && find(library, "zip_discard", functions.discard) &&
      find(library, "zip_get_num_entries", functions.entryCount) &&
      find(library, "zip_get_name", functions.entryName) &&
      find(library, "zip_file_get_external_attributes", functions.externalAttributes) &&
      find(library, "zip_fopen_index", functions.openEntry) &&
      find(library, "zip_fread", functions.readEntry) && find(library, "zip_fclose", functions.closeEntry);
  if (!complete) {
    dlclose(library);
    return std::nullopt;
  }
  return functions;
}

}  // namespace

const Libzip* libzip() {
  // Initialised once even when several threads call at the same time; an empty result is kept too.
  static const std::optional<Libzip> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace quorvist
