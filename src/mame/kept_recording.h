#pragma once

#include <filesystem>
#include <string>

namespace quorvist {

/// What became of a recording that a new run would write over.
struct KeptRecording {
  bool existed = false;  ///< something stood at the name
  std::string keptAs;    ///< its new name in the same folder; empty when it could not be moved
};

/// Moves what stands at <folder>/<fileName> (a recording of today's MAME,
/// which -record would truncate) to the first free name of the form
/// <stem>-<n><extension>, n from 1, in the same folder. The name is a
/// literal; the move never replaces anything (a new link, then the old one
/// removed), and a link at the name is moved as the link itself.
KeptRecording keepRecording(const std::filesystem::path& folder, const std::string& fileName);

}  // namespace quorvist
