#pragma once

#include <zip.h>

namespace quorvist {

/// The libzip functions that the ZIP extraction calls. The library is
/// loaded the first time they are asked for, not when the program starts:
/// most runs never unpack a patch, and loading libzip with the libraries
/// it pulls in would cost every start.
struct Libzip {
  decltype(&::zip_open) open;
  decltype(&::zip_discard) discard;
  decltype(&::zip_get_num_entries) entryCount;
  decltype(&::zip_get_name) entryName;
  decltype(&::zip_file_get_external_attributes) externalAttributes;
  decltype(&::zip_fopen_index) openEntry;
  decltype(&::zip_fread) readEntry;
  decltype(&::zip_fclose) closeEntry;
};

/// The loaded library; nullptr when it cannot be loaded or lacks one of
/// the functions (asked again, the answer stays the same).
const Libzip* libzip();

}  // namespace quorvist
