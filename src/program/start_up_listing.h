#pragma once

namespace quorvist {

/// The pieces the start-up stages share on their listing: labels are 34
/// characters wide, so check marks and results stand in column 35.

/// Character 251, printed when a stage has completed.
inline constexpr const char* kCheckMark = "\xFB";
/// The blanks in front of a continuation label ("ROMPATHS?  ", the
/// version label, ...).
inline constexpr long kLabelIndent = 13;

}  // namespace quorvist
